#include "engine/backend/sdl/AudioOutput.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/Mixer.h"

namespace engine {

namespace {

// While the sound system looks for a device, the ALSA library writes a line to stderr for every
// step that finds no card (eight on a machine without one). They are held back and, when no
// device opens, told as one line; with a device, anything written is passed on unchanged.
class HeldStderr {
  public:
    HeldStderr() {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = held_ ? dup(STDERR_FILENO) : -1;
        if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) restore();
    }
    ~HeldStderr() { release(true); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts stderr back; what was written is passed on, or folded into one log line.
    void release(bool passOn) {
        if (!held_) return;
        std::fflush(stderr);
        restore();
        std::string text;
        std::rewind(held_);
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;)
            text.append(buffer, n);
        std::fclose(held_);
        held_ = nullptr;
        if (passOn) {
            std::fputs(text.c_str(), stderr);
            return;
        }
        std::istringstream lines(text);
        int alsa = 0;
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("ALSA lib ", 0) != 0) {
                std::fprintf(stderr, "%s\n", line.c_str());
                continue;
            }
            ++alsa;
            last = line.substr(line.find(')') == std::string::npos ? 0 : line.find(')') + 1);
            while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        }
        if (alsa > 0)
            Log::info("sound: ALSA found no sound card (" + std::to_string(alsa) +
                      " messages, the last: " + last + ")");
    }

  private:
    void restore() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace

Result<std::unique_ptr<AudioOutput>> AudioOutput::open(Engine& engine) {
    if (engine.service<Mixer>())
        return Error{"sound: the mixer was made before the window opened; it keeps the clock"};
    HeldStderr probing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string why = SDL_GetError();
        probing.release(false);
        return Error{"sound: no audio device (" + why + ")"};
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        probing.release(false);
        return Error{"sound: no audio device (" + why + ")"};
    }
    probing.release(true);
    auto mixer = std::make_shared<Mixer>(have.freq);
    engine.services().set(mixer);
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioOutput>(
        new AudioOutput(engine, device, have.freq, have.channels, std::move(mixer)));
}

AudioOutput::AudioOutput(Engine& engine, std::uint32_t device, int rate, int channels,
                         std::shared_ptr<Mixer> mixer)
    : engine_(engine),
      device_(device),
      rate_(rate),
      channels_(channels),
      mixer_(std::move(mixer)) {}

AudioOutput::~AudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Sounds that still play go on with the clock, as headless, rather than hang.
    std::weak_ptr<Mixer> weak = mixer_;
    Engine& e = engine_;
    e.addFrameHook(FramePhase::Input, [weak, &e] {
        if (auto m = weak.lock()) m->advance(e.clock().unscaledDeltaTime());
    });
}

void AudioOutput::pump() {
    const int frameBytes = int(sizeof(float)) * channels_;
    const int queued = int(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    const int lead = int(rate_ * kLeadSeconds);
    const int frames = lead - queued;
    if (frames <= 0) return;
    buffer_.assign(size_t(frames) * channels_, 0.0f);
    mixer_->mix(buffer_.data(), frames, channels_);
    SDL_QueueAudio(device_, buffer_.data(), Uint32(buffer_.size() * sizeof(float)));
}

}  // namespace engine
