// Installing the largest downloadable pack once its bytes are in (copy, SHA-256 of every file,
// flushes, rename into place), and the largest photo pack. The delivery service spreads it over
// frames; the "budget" counter is the longest of those frames as a share of the 16.7 ms frame
// budget in the median of the installs (it must stay below 0.25), and "frames" how many frames
// the install takes. Frames come
// at 60 a second, as in the app, so that the flushes the install hands to a helper thread have
// the time between frames that they have in the app.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/delivery/PackDelivery.h"
#include "engine/services/FakeReachability.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// The largest pack of the store that is downloaded (sound packs come with the app and are never
// installed); with `photosOnly` of the photo packs (many small files).
fs::path largestPack(const fs::path& store, bool photosOnly) {
    fs::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& pack : fs::directory_iterator(store)) {
        auto manifest = engine::PackManifest::load(pack.path());
        if (!manifest || manifest->installTime()) continue;
        const std::string name = pack.path().filename().string();
        if (photosOnly && name.find("_pack_") == std::string::npos &&
            name.find("_part_") == std::string::npos) {
            continue;
        }
        if (manifest->totalSize() > bestSize) {
            bestSize = manifest->totalSize();
            best = pack.path();
        }
    }
    return best;
}

void BM_InstallLargestPack(benchmark::State& state) {
    const fs::path store = fs::path(KIDSAPP_DEFAULT_DATA) / "Store";
    const fs::path pack = largestPack(store, state.range(0) == 1);
    if (pack.empty()) {
        state.SkipWithError("no photo pack in data/Store (the build makes them)");
        return;
    }
    const std::string name = pack.filename().string();
    const fs::path installed = fs::temp_directory_path() / "kidsapp-pack-install-bench";
    engine::FakeReachability net;
    std::vector<double> longestOfEach;  // the longest frame of each install
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(installed);
        engine::PackDelivery delivery(store, installed, net);
        delivery.setBandwidth(1e12);  // all bytes arrive in the first transfer step
        auto request = delivery.retrieve(name);
        delivery.advance(kFrame);  // Pending → Retrieving
        state.ResumeTiming();
        frames = 0;
        double longest = 0;
        while (request->status() == engine::PackStatus::Retrieving && frames < 1000) {
            auto t0 = std::chrono::steady_clock::now();
            delivery.advance(kFrame);
            const auto took = std::chrono::steady_clock::now() - t0;
            longest = std::max(longest, std::chrono::duration<double>(took).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame) - took);
        }
        longestOfEach.push_back(longest);
        if (request->status() != engine::PackStatus::Available) {
            state.SkipWithError("the pack did not install");
            break;
        }
    }
    fs::remove_all(installed);
    // The median install's worst frame: a frame the scheduler took from the process in one
    // install of twenty is the machine's, not the install's (the worst of all is "budget_max").
    std::sort(longestOfEach.begin(), longestOfEach.end());
    if (longestOfEach.empty()) return;
    state.counters["budget"] = longestOfEach[longestOfEach.size() / 2] / kFrame;
    state.counters["budget_max"] = longestOfEach.back() / kFrame;
    state.counters["frames"] = frames;
}
// 0: the largest downloadable pack (a rhyme: a few large files); 1: the largest photo pack.
BENCHMARK(BM_InstallLargestPack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
