#pragma once

#include <memory>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/Mixer.h"

namespace engine {

// What an audio source does, without the object model: one main clip with play, stop, pause,
// seek, loop and volume, plus any number of one-shots that overlap it and each other. Voices
// live in the mixer, which must outlive this.
class AudioSourceState {
  public:
    explicit AudioSourceState(Mixer& mixer);
    ~AudioSourceState();
    AudioSourceState(const AudioSourceState&) = delete;
    AudioSourceState& operator=(const AudioSourceState&) = delete;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip (none included) stops the main clip and puts the time back to 0.
    void setClip(std::shared_ptr<const AudioClip> clip);
    void clearClip() { setClip(nullptr); }

    // Starts the main clip: from the start when it is already playing, where it was when
    // paused, else from time(). Nothing without a clip.
    void play();
    // Stops the main clip and every one-shot; the time goes back to 0.
    void stop();
    // Pause holds the main clip and the one-shots where they are; unpause goes on from there.
    void pause();
    void unpause();
    bool isPaused() const { return paused_; }

    // True while the main clip or a one-shot sounds (not while held by pause).
    bool isPlaying() const;

    // Seconds into the main clip; setting is clamped to [0, length] and kept for the next play.
    double time() const;
    void setTime(double seconds);

    bool loop() const { return loop_; }
    void setLoop(bool loop);

    // In [0, 1]; applies to the main clip and to the one-shots (times their scale).
    float volume() const { return volume_; }
    void setVolume(float volume);

    // Plays a clip once over whatever sounds, at volume() × volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    Mixer::SourceId sourceId() const { return source_; }

  private:
    struct OneShot {
        Mixer::VoiceId voice;
        float scale;
    };
    bool mainActive() const { return main_ != 0 && mixer_.has(main_); }
    void dropEndedOneShots();

    Mixer& mixer_;
    Mixer::SourceId source_;
    std::shared_ptr<const AudioClip> clip_;
    Mixer::VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    double storedTime_ = 0;  // where the next play starts while the main clip is not sounding
    bool paused_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
