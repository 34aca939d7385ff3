#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/media/AudioClip.h"

namespace engine {

enum class MixerEventKind { Start, Stop, End, Pause, Unpause, Volume };

// One thing that happened to a voice, at the mixer's time: what played, when and how loud.
// `End` is a voice that ran out by itself; `Stop` one that was stopped.
struct MixerEvent {
    MixerEventKind kind;
    std::string clip;
    std::uint64_t source = 0;
    std::uint64_t voice = 0;
    double time = 0;
    float volume = 0;
};

// The voices that sound now. Headless runs drive it with advance(), which moves every voice and
// records each start, stop, end, pause and volume change; the window backend drives it with
// mix() from its audio callback instead (one of the two, never both). All calls lock, so the
// game thread and the audio thread may share it.
class Mixer {
  public:
    using VoiceId = std::uint64_t;
    using SourceId = std::uint64_t;

    explicit Mixer(int outputRate = 44100) : outputRate_(outputRate) {}

    // A fresh id for a source of voices (an audio source), carried in every event.
    SourceId newSource();

    // Starts a voice `offset` seconds into the clip; a null clip starts nothing (returns 0).
    VoiceId start(std::shared_ptr<const AudioClip> clip, SourceId source, float volume,
                  double offset = 0, bool loop = false);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void unpause(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setLoop(VoiceId voice, bool loop);
    void seek(VoiceId voice, double seconds);

    // Whether the voice still exists (playing or paused); an ended voice is gone.
    bool has(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    double voiceTime(VoiceId voice) const;
    int voiceCount() const;

    // Headless: `dt` seconds pass for every unpaused voice.
    void advance(double dt);
    // Window: renders the next `frames` interleaved frames at outputRate() and moves on by them.
    void mix(float* out, int frames, int channels);

    double time() const;
    int outputRate() const { return outputRate_; }
    std::vector<MixerEvent> events() const;
    void clearEvents();

  private:
    struct Voice {
        VoiceId id;
        SourceId source;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        double time;
        bool loop;
        bool paused = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void record(MixerEventKind kind, const Voice& v);
    // Moves a voice on by dt; returns whether it ran out.
    static bool move(Voice& v, double dt);
    void removeEnded(const std::vector<VoiceId>& ended);
    static float read(const Voice& v, double t, int channel, int outChannels);

    mutable std::mutex mutex_;
    int outputRate_;
    double time_ = 0;
    std::vector<Voice> voices_;
    std::vector<MixerEvent> events_;
    VoiceId nextVoice_ = 0;
    SourceId nextSource_ = 0;
};

}  // namespace engine
