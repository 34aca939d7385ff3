// Installing the largest shipped photo pack once its bytes are in (copy, SHA-256 of every file,
// rename into place). The delivery service spreads it over frames; the "budget" counter is the
// longest of those frames as a share of the 16.7 ms frame budget (it must stay below 1), and
// "frames" how many frames the install takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/delivery/PackDelivery.h"
#include "engine/services/FakeReachability.h"

namespace {

namespace fs = std::filesystem;

// The largest photo pack of the store (sound packs come with the app and are never installed).
fs::path largestPhotoPack(const fs::path& store) {
    fs::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& pack : fs::directory_iterator(store)) {
        auto manifest = engine::PackManifest::load(pack.path());
        if (!manifest || manifest->installTime()) continue;
        if (manifest->totalSize() > bestSize) {
            bestSize = manifest->totalSize();
            best = pack.path();
        }
    }
    return best;
}

void BM_InstallLargestPhotoPack(benchmark::State& state) {
    const fs::path store = fs::path(KIDSAPP_DEFAULT_DATA) / "Store";
    const fs::path pack = largestPhotoPack(store);
    if (pack.empty()) {
        state.SkipWithError("no photo pack in data/Store (the build makes them)");
        return;
    }
    const std::string name = pack.filename().string();
    const fs::path installed = fs::temp_directory_path() / "kidsapp-pack-install-bench";
    engine::FakeReachability net;
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(installed);
        engine::PackDelivery delivery(store, installed, net);
        delivery.setBandwidth(1e12);  // all bytes arrive in the first transfer step
        auto request = delivery.retrieve(name);
        delivery.advance(1.0 / 60);  // Pending → Retrieving
        state.ResumeTiming();
        frames = 0;
        while (request->status() == engine::PackStatus::Retrieving && frames < 1000) {
            auto t0 = std::chrono::steady_clock::now();
            delivery.advance(1.0 / 60);
            longest = std::max(
                longest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
        }
        if (request->status() != engine::PackStatus::Available) {
            state.SkipWithError("the pack did not install");
            break;
        }
    }
    fs::remove_all(installed);
    state.counters["budget"] = longest / (1.0 / 60);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_InstallLargestPhotoPack)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
