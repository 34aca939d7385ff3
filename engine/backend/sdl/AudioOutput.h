#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Result.h"

namespace engine {

class Engine;
class Mixer;

// The sound card, fed from the engine's mixer in the device's own callback: a note asked for in
// a frame is mixed into the very next small buffer the card takes, so a touch sounds within a
// frame and a buffer. The mixer locks each call, so the game thread and the audio thread share
// it safely; nothing else crosses between them.
class AudioOutput {
  public:
    struct Options {
        // Frames per device buffer: small, so the card takes what was just asked for; the
        // device may give a larger one.
        int bufferFrames = 256;
        // Called on the audio thread after each buffer is mixed, with the interleaved samples:
        // measurements of the real path hang here. Set before the device starts, never changed.
        std::function<void(const float* samples, int frames, int channels)> onMixed;
    };

    // Opens the default device and installs a mixer at its rate as the engine's mixer. Fails
    // (and installs nothing, so sounds run on the clock as headless) when there is no device or
    // the engine already has a mixer driven by the clock.
    static Result<std::unique_ptr<AudioOutput>> open(Engine& engine, Options options);
    static Result<std::unique_ptr<AudioOutput>> open(Engine& engine);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int rate() const;
    int bufferFrames() const;

    struct Feed;  // what the callback reads, owned here

  private:
    AudioOutput(Engine& engine, std::uint32_t device, std::unique_ptr<Feed> feed);

    Engine& engine_;
    std::uint32_t device_;
    std::unique_ptr<Feed> feed_;
};

}  // namespace engine
