// The real screens in the window backend with SDL's software renderer (drawn in memory, as
// `--screenshot` draws), booted through the test harness: per frame, the thread's CPU time for
// the step and the drawing together, over 600 frames of 1/60 s.
//   BM_ScreenFrame/<screen>/<width>/<height>: "median_ms" and "p99_ms" of the whole frame,
//     "draw_p99_ms" of the drawing alone, and "over16" frames over 16 ms.
// The goal is a menu p99 under 8 ms at 1920 x 1080.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/AppHarness.h"

namespace {

constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 60;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Screen {
    const char* name;
    // Taps from the menu, each followed by a wait in seconds.
    std::vector<std::pair<const char*, double>> taps;
    // A finger taps somewhere on the screen every this many frames (0: never).
    int touchEvery = 0;
};

const Screen kScreens[] = {
    {"Menu", {}, 0},
    {"Balloons",
     {{"MainScreen/GameplayModes/BubblePopMode", 1}, {"Balloon mode/RegularBalloonMode", 3}},
     20},
    {"Piano", {{"MainScreen/GameplayModes/PianoMode", 4}}, 0},
    {"Fireworks", {{"MainScreen/GameplayModes/FireWorkMode", 3}}, 20},
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void BM_ScreenFrame(benchmark::State& state, Screen screen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int width = int(state.range(0)), height = int(state.range(1));
    app::AppOptions options;
    options.headless = true;
    options.dataDir = KIDSAPP_DEFAULT_DATA;
    options.windowSize = std::pair{width, height};
    testsupport::AppHarness harness(options);
    engine::WindowBackend::Options o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    o.audio = false;
    auto window = engine::WindowBackend::open(harness.engine(), o);
    if (!window) {
        state.SkipWithError(window.error().message.c_str());
        return;
    }
    if (auto s = harness.boot(); !s) {
        state.SkipWithError(("boot: " + s.error().message).c_str());
        return;
    }
    harness.run(16);
    for (const auto& [path, wait] : screen.taps) {
        if (auto s = harness.tap(path); !s) {
            state.SkipWithError(s.error().message.c_str());
            return;
        }
        harness.run(wait);
    }
    engine::Input& input = engine::Input::install(harness.engine());
    // The first frames upload the pictures and set the texts.
    for (int i = 0; i < 30; ++i) {
        (*window)->step(kFrame);
        (*window)->renderFrame();
    }
    std::vector<double> frames, draws;
    for (auto _ : state) {
        frames.clear();
        draws.clear();
        for (int i = 0; i < kFrames; ++i) {
            if (screen.touchEvery > 0 && i % screen.touchEvery == 0) {
                const engine::Vec2 at{float(width) * (0.2f + 0.6f * float(i % 7) / 6),
                                      float(height) * (0.3f + 0.4f * float(i % 5) / 4)};
                input.touch(0, engine::TouchPhase::Began, at);
            } else if (screen.touchEvery > 0 && i % screen.touchEvery == 1) {
                input.touch(0, engine::TouchPhase::Ended, {});
            }
            const double t0 = threadSeconds();
            (*window)->step(kFrame);
            const double t1 = threadSeconds();
            (*window)->renderFrame();
            const double t2 = threadSeconds();
            frames.push_back((t2 - t0) * 1000);
            draws.push_back((t2 - t1) * 1000);
        }
    }
    // With KIDSAPP_BENCH_SHOTS set to a folder, the last frame is written there to look at.
    if (const char* dir = std::getenv("KIDSAPP_BENCH_SHOTS"))
        if (auto png = (*window)->screenshotPng())
            std::ofstream(
                std::string(dir) + "/" + screen.name + "-" + std::to_string(width) + ".png",
                std::ios::binary)
                << *png;
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["draw_median_ms"] = percentile(draws, 0.5);
    state.counters["draw_p99_ms"] = percentile(draws, 0.99);
    state.counters["over16"] =
        double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; }));
}

const bool kRegistered = [] {
    for (const Screen& s : kScreens)
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + s.name).c_str(),
                                         BM_ScreenFrame, s)
                ->Args({w, h})
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
