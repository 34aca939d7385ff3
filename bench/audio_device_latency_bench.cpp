// A touch to its sound on the real audio path: the music room booted with the window backend's
// audio output as its mixer (SDL's disk driver stands in for the sound card, writing to
// /dev/null at the card's pace), game frames paced at 60 a second on the wall clock, and a
// finger put on the colour piano's first key at a random moment of a frame, as a child's would.
//   BM_TouchToFirstSample: "median_ms", "min_ms", "max_ms" from the touch to the moment the
//     key's first audible sample goes to the card; "jitter_ms" max - min; "buffer_ms" one
//     device buffer; "late_buffers" buffers the card took more than half a buffer late (an
//     underrun on a real card); "budget" median / 30 ms.
// KIDSAPP_SOAK_SECONDS=S (default 20) sets how long the keys are played for the late-buffer
// count.
#include <benchmark/benchmark.h>

#ifdef KIDSAPP_HAVE_SDL

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/media/Mixer.h"
#include "engine/ui/RectLayout.h"
#include "tests/support/AppHarness.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFinger = 0;
constexpr int kTrials = 40;

double now() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// What the audio thread saw: when the first audible sample after arming went out, and how
// regularly the card asked for buffers.
struct Probe {
    std::atomic<bool> armed{false};
    std::atomic<double> heardAt{-1};
    std::atomic<double> lastBuffer{-1};
    std::atomic<int> lateBuffers{0};
    double bufferSeconds = 0;
    int rate = 44100;

    void mixed(const float* samples, int frames, int channels) {
        const double t = now();
        const double last = lastBuffer.exchange(t);
        if (last > 0 && bufferSeconds > 0 && t - last > 1.5 * bufferSeconds) ++lateBuffers;
        if (!armed.load() || heardAt.load() >= 0) return;
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c)
                if (std::fabs(samples[f * channels + c]) > 1e-4f) {
                    heardAt = t + double(f) / rate;
                    return;
                }
    }
};

class Room {
  public:
    std::string start() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        harness_ = std::make_unique<testsupport::AppHarness>([] {
            app::AppOptions o;
            o.headless = true;
            o.dataDir = KIDSAPP_DEFAULT_DATA;
            return o;
        }());
        std::string failed;
        harness_->configureServices() = [this, &failed](engine::Engine& e) {
            engine::AudioOutput::Options options;
            options.onMixed = [this](const float* s, int n, int c) { probe_.mixed(s, n, c); };
            auto out = engine::AudioOutput::open(e, std::move(options));
            if (!out) {
                failed = out.error().message;
                return;
            }
            output_ = std::move(*out);
            probe_.rate = output_->rate();
            probe_.bufferSeconds = double(output_->bufferFrames()) / output_->rate();
        };
        if (auto s = harness_->boot(); !s) return "boot: " + s.error().message;
        if (!failed.empty()) return failed;
        harness_->run(16);  // on the simulated clock: the card plays on meanwhile
        if (auto s = harness_->tap("MainScreen/GameplayModes/PianoMode"); !s)
            return s.error().message;
        harness_->run(4);
        return find("Key_0") ? "" : "the music room did not open";
    }

    double bufferMs() const { return probe_.bufferSeconds * 1000; }
    int lateBuffers() const { return probe_.lateBuffers.load(); }
    void resetLate() { probe_.lateBuffers = 0; }

    // Milliseconds from the touch to its first sample at the card; -1 when a second passes in
    // silence.
    double touchToFirstSample(double offsetInFrame) {
        silence();
        engine::Object* key = find("Key_0");
        const engine::Vec2 at = engine::screenRect(key).center();
        engine::Input& in = engine::Input::install(harness_->engine());
        // The touch lands between two frames, `offsetInFrame` of a frame after the last one.
        std::this_thread::sleep_until(nextFrame_ - frameLength() + toDuration(offsetInFrame));
        probe_.heardAt = -1;
        probe_.armed = true;
        const double touchedAt = now();
        in.touch(kFinger, engine::TouchPhase::Began, at);
        for (int i = 0; i < 60 && probe_.heardAt.load() < 0; ++i) paced(1);
        probe_.armed = false;
        in.touch(kFinger, engine::TouchPhase::Ended, at);
        paced(20);
        const double heard = probe_.heardAt.load();
        return heard < 0 ? -1 : (heard - touchedAt) * 1000;
    }

    // Keys played one after another for `seconds`, as a child plays.
    void play(double seconds) {
        engine::Input& in = engine::Input::install(harness_->engine());
        const int frames = int(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            engine::Object* key = find("Key_" + std::to_string((f / 15) % 8));
            if (key && f % 15 == 0)
                in.touch(kFinger, engine::TouchPhase::Began, engine::screenRect(key).center());
            if (key && f % 15 == 5)
                in.touch(kFinger, engine::TouchPhase::Ended, engine::screenRect(key).center());
            paced(1);
        }
    }

  private:
    static Clock::duration frameLength() { return toDuration(1.0); }
    // `frames` game frames of the wall clock.
    static Clock::duration toDuration(double frames) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(frames / 60.0));
    }
    engine::Object* find(const std::string& path) {
        return harness_->engine().stage().findPath(path);
    }
    // Game frames on the wall clock, as the window runs them.
    void paced(int frames) {
        if (nextFrame_ == Clock::time_point{}) nextFrame_ = Clock::now();
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(nextFrame_);
            harness_->engine().step(harness_->engine().fixedFrame());
            nextFrame_ += frameLength();
        }
    }
    void silence() {
        auto& mixer = *harness_->engine().service<engine::Mixer>();
        std::set<engine::Mixer::VoiceId> live;
        for (const auto& e : mixer.events()) {
            if (e.kind == engine::MixerEventKind::Start) live.insert(e.voice);
            if (e.kind == engine::MixerEventKind::End || e.kind == engine::MixerEventKind::Stop)
                live.erase(e.voice);
        }
        for (auto v : live) mixer.stop(v);
        mixer.clearEvents();
        paced(2);
    }

    Probe probe_;
    std::unique_ptr<engine::AudioOutput> output_;
    std::unique_ptr<testsupport::AppHarness> harness_;
    Clock::time_point nextFrame_{};
};

void BM_TouchToFirstSample(benchmark::State& state) {
    Room room;
    if (std::string error = room.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(0.05, 0.95);
    std::vector<double> ms;
    for (auto _ : state)
        for (int i = 0; i < kTrials; ++i)
            if (double t = room.touchToFirstSample(offset(random)); t >= 0) ms.push_back(t);
    if (ms.size() < kTrials / 2) {
        state.SkipWithError("the key made no sound");
        return;
    }
    std::sort(ms.begin(), ms.end());
    const char* soakText = std::getenv("KIDSAPP_SOAK_SECONDS");
    const double soak = soakText ? std::atof(soakText) : 20;
    room.resetLate();
    room.play(soak);
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    state.counters["jitter_ms"] = ms.back() - ms.front();
    state.counters["buffer_ms"] = room.bufferMs();
    state.counters["late_buffers"] = room.lateBuffers();
    state.counters["soak_s"] = soak;
    state.counters["budget"] = median / 30.0;
}
BENCHMARK(BM_TouchToFirstSample)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // KIDSAPP_HAVE_SDL

BENCHMARK_MAIN();
