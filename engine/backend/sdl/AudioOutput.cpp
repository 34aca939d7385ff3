#include "engine/backend/sdl/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/media/Mixer.h"

namespace engine {

Result<std::unique_ptr<AudioOutput>> AudioOutput::open(Engine& engine) {
    if (engine.service<Mixer>())
        return Error{"sound: the mixer was made before the window opened; it keeps the clock"};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Error{std::string("sound: no audio device (") + SDL_GetError() + ")"};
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
        return Error{"sound: no audio device (" + why + ")"};
    }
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
    e.addFrameHook(FramePhase::Audio, [weak, &e] {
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
