// One frame of 1,000 live timed sequences and 1,000 pending delayed calls, reported as a
// fraction of the 16.7 ms frame budget (the "budget" counter).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"

namespace {

struct Busy : engine::Component {
    void awake() override {
        bindMethod("Later", [] {});
    }
    engine::Co loop() {
        for (;;) co_await engine::nextFrame();
    }
};

void BM_FrameWithSequencesAndDelayedCalls(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) {
        auto* b = e.stage().createObject("B" + std::to_string(i))->addComponent<Busy>();
        b->startCoroutine(b->loop());
        b->invoke("Later", 1e9);  // pending, never due
    }
    e.step(1.0 / 60);
    double spent = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        e.step(1.0 / 60);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Share of the 60 Hz frame budget one frame takes.
    state.counters["budget"] = spent / static_cast<double>(state.iterations()) / (1.0 / 60);
}
BENCHMARK(BM_FrameWithSequencesAndDelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
