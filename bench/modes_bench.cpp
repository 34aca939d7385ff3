// The busiest play: speed-3 regular balloons with a sweeping finger popping some (about 30
// balloons and their bursts alive) beside fireworks under four more dragging fingers.
//   BM_BalloonsAndFireworksFrame: the mean frame (update plus draw list) as a fraction of the
//     16.7 ms frame budget ("budget"), with the live balloons, effects and particles.
//   BM_BalloonsAndFireworksTenMinutes: the same scene over 10 simulated minutes; live objects,
//     pooled effects (idle and handed out) and resident memory at minute 10 over minute 1.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/ui/DrawList.h"
#include "tests/modes/PlayScene.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

void BM_BalloonsAndFireworksFrame(benchmark::State& state) {
    testsupport::PlayScene scene;
    if (!scene.start()) {
        state.SkipWithError("the scene did not start");
        return;
    }
    for (int i = 0; i < 20 * 60; ++i) scene.frame();  // the balloons fill the screen
    double spent = 0;
    size_t drawn = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.frame();
        drawn += engine::buildDrawList(scene.engine()).size();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const auto c = scene.counts();
    const double frames = static_cast<double>(state.iterations());
    state.counters["budget"] = spent / frames / (1.0 / 60);
    state.counters["drawItems"] = static_cast<double>(drawn) / frames;
    state.counters["balloons"] = c.balloons;
    state.counters["effects"] = c.effects;
    state.counters["particles"] = c.particles;
}
BENCHMARK(BM_BalloonsAndFireworksFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_BalloonsAndFireworksTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::PlayScene scene;
        if (!scene.start()) {
            state.SkipWithError("the scene did not start");
            return;
        }
        testsupport::PlayScene::Counts first, last;
        for (int minute = 1; minute <= 10; ++minute) {
            for (int i = 0; i < kFramesPerMinute; ++i) scene.frame();
            (minute == 1 ? first : last) = scene.counts();
        }
        state.counters["objects"] = last.objects;
        state.counters["objects10/1"] = double(last.objects) / first.objects;
        state.counters["pooled"] = last.pooled;
        state.counters["pooled10/1"] = double(last.pooled) / first.pooled;
        state.counters["residentKb"] = static_cast<double>(last.residentKb);
        state.counters["resident10/1"] = double(last.residentKb) / double(first.residentKb);
    }
}
BENCHMARK(BM_BalloonsAndFireworksTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
