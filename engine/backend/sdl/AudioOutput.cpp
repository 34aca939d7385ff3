/*
 * Opens the sound card through SDL and lets its callback pull samples from a mixer shared with the
 * game thread. open() holds stderr back while SDL probes, opens the device paused, builds the
 * mixer at the rate the device really gave, registers it with the engine and then starts the
 * callback. That order matters, because the callback reads the Feed without checking that it is
 * filled in. On destruction the device is closed first, and a frame hook then keeps the mixer
 * advancing.
 */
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
    // Flushes first so that text buffered earlier goes to the real stderr and not into the held
    // file. If the temporary file can't be made, held_ stays null and stderr is left alone.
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
        // A null held_ also means already released, so the destructor does nothing after an
        // explicit release().
        if (!held_) return;
        std::fflush(stderr);
        // stderr has to be back before the text is read, since the lines below are printed to it.
        restore();
        std::string text;
        // The redirected descriptor shares its file position with held_, so the writes left it at
        // the end.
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
            // Keeps what follows the first ')': "ALSA lib x.c:10:(f) no card" becomes "no card". A
            // line without one is kept whole.
            last = line.substr(line.find(')') == std::string::npos ? 0 : line.find(')') + 1);
            while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        }
        if (alsa > 0)
            Log::info("sound: ALSA found no sound card (" + std::to_string(alsa) +
                      " messages, the last: " + last + ")");
    }

  private:
    // Clearing saved_ makes a second call do nothing, so the saved descriptor is closed once.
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

// Lives on the heap, so the address given to SDL as userdata stays valid when ownership moves into
// the AudioOutput.
struct AudioOutput::Feed {
    std::shared_ptr<Mixer> mixer;
    int rate = 0;
    int channels = 0;
    int bufferFrames = 0;
    std::function<void(const float*, int, int)> onMixed;

    static void SDLCALL fill(void* userdata, Uint8* stream, int bytes) {
        auto* feed = static_cast<Feed*>(userdata);
        auto* out = reinterpret_cast<float*>(stream);
        // For stereo floats, 2048 bytes are 2048 / 4 / 2 = 256 frames.
        const int frames = bytes / int(sizeof(float)) / feed->channels;
        feed->mixer->mix(out, frames, feed->channels);
        if (feed->onMixed) feed->onMixed(out, frames, feed->channels);
    }
};

Result<std::unique_ptr<AudioOutput>> AudioOutput::open(Engine& engine, Options options) {
    if (engine.service<Mixer>())
        return Error{"sound: the mixer was made before the window opened; it keeps the clock"};
    HeldStderr probing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::string why = SDL_GetError();
        probing.release(false);
        return Error{"sound: no audio device (" + why + ")"};
    }
    auto feed = std::make_unique<Feed>();
    feed->onMixed = std::move(options.onMixed);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(std::clamp(options.bufferFrames, 64, 4096));
    want.callback = &Feed::fill;
    want.userdata = feed.get();
    SDL_AudioSpec have{};
    // The sample format is not among the allowed changes, so SDL converts if the card differs and
    // fill() may treat the stream as floats.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        // The message is copied before the subsystem is shut down, which may replace it.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        probing.release(false);
        return Error{"sound: no audio device (" + why + ")"};
    }
    probing.release(true);
    feed->mixer = std::make_shared<Mixer>(have.freq);
    feed->rate = have.freq;
    feed->channels = have.channels;
    feed->bufferFrames = have.samples;
    engine.services().set(feed->mixer);
    // SDL opens devices paused; from here on the audio thread reads the feed.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<AudioOutput>(new AudioOutput(engine, device, std::move(feed)));
}

Result<std::unique_ptr<AudioOutput>> AudioOutput::open(Engine& engine) {
    return open(engine, Options{});
}

AudioOutput::AudioOutput(Engine& engine, std::uint32_t device, std::unique_ptr<Feed> feed)
    : engine_(engine), device_(device), feed_(std::move(feed)) {}

AudioOutput::~AudioOutput() {
    // Closing waits for a running callback, so the feed outlives its last use.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Sounds that still play go on with the clock, as headless, rather than hang.
    std::weak_ptr<Mixer> weak = feed_->mixer;
    // A local reference, because capturing engine_ would capture this, which is gone when the hook
    // runs. The weak pointer keeps the hook from prolonging the mixer's life.
    Engine& e = engine_;
    e.addFrameHook(FramePhase::Audio, [weak, &e] {
        if (auto m = weak.lock()) m->advance(e.clock().unscaledDeltaTime());
    });
}

int AudioOutput::rate() const {
    return feed_->rate;
}

int AudioOutput::bufferFrames() const {
    return feed_->bufferFrames;
}

}  // namespace engine
