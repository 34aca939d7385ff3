#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/AudioSourceState.h"

namespace engine {

class Engine;

// A source of sound on an object, playing through the engine's mixer. As on the platform, a
// hidden source plays nothing, and hiding it stops it; showing it plays its clip again when
// playOnAwake is set.
class AudioSource : public Component {
  public:
    // The engine's mixer. When the app has installed none (headless runs), one is made on
    // first use and advanced by real frame time before each update: sound ignores time scale.
    static Mixer& mixerOf(Engine& engine);
    // The object's audio source, or a new one added that waits to be played (playOnAwake off),
    // for components that play their own sounds.
    static AudioSource* findOrAdd(Object& object);

    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<const AudioClip> clip);
    void play();
    void stop();
    void pause();
    void unPause();
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool isPlaying() const { return state_ && state_->isPlaying(); }
    double time() const { return state_ ? state_->time() : 0; }
    void setTime(double seconds);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);

    // What the mixer's events carry for this source; 0 before the source first woke.
    Mixer::SourceId sourceId() const { return state_ ? state_->sourceId() : 0; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // Settings are kept here too, so that a template can set them before the source wakes.
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    std::unique_ptr<AudioSourceState> state_;
};

}  // namespace engine
