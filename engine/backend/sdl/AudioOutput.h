#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Engine;
class Mixer;

// The sound card, fed from the engine's mixer on the main thread: each frame tops SDL's audio
// queue up to a short lead, so the mixer's voices move on by exactly what was played and no
// lock is shared with an audio thread.
class AudioOutput {
  public:
    // Opens the default device and installs a mixer at its rate as the engine's mixer. Fails
    // (and installs nothing, so sounds run on the clock as headless) when there is no device or
    // the engine already has a mixer driven by the clock.
    static Result<std::unique_ptr<AudioOutput>> open(Engine& engine);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Mixes what the queue needs to stay `kLeadSeconds` ahead of the card.
    void pump();
    int rate() const { return rate_; }

    static constexpr double kLeadSeconds = 0.06;

  private:
    AudioOutput(Engine& engine, std::uint32_t device, int rate, int channels,
                std::shared_ptr<Mixer> mixer);

    Engine& engine_;
    std::uint32_t device_;
    int rate_;
    int channels_;
    std::shared_ptr<Mixer> mixer_;
    std::vector<float> buffer_;
};

}  // namespace engine
