// The instruments' sound path: frames from a note's start to its first audible output frame for
// every committed instrument clip (budget: two game frames, 1470 frames at 44.1 kHz), and the
// cost of mixing 32 overlapping notes in one 1024-frame block, against the block's duration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/Mixer.h"
#include "engine/media/Wav.h"

namespace {

std::vector<std::shared_ptr<engine::AudioClip>> instrumentClips() {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    const auto root = std::filesystem::path(KIDSAPP_DEFAULT_DATA) / "Sounds/Instruments";
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".wav" ||
            f.path().stem().string().find("Track") != std::string::npos)
            continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (auto clip = engine::loadWav(bytes.str(), f.path().stem().string()))
            out.push_back(*clip);
    }
    return out;
}

void BM_NoteLatency(benchmark::State& state) {
    const auto clips = instrumentClips();
    constexpr int kBlock = 64;
    long worst = 0;
    for (auto _ : state) {
        for (const auto& clip : clips) {
            engine::Mixer mixer(44100);
            mixer.start(clip, mixer.newSource(), 1.0f);
            std::vector<float> out(kBlock * 2);
            long frames = 0;
            for (bool heard = false; !heard && frames < 44100; frames += kBlock) {
                mixer.mix(out.data(), kBlock, 2);
                for (int i = 0; i < kBlock && !heard; ++i)
                    if (out[i * 2] != 0) {
                        heard = true;
                        worst = std::max(worst, frames + i);
                    }
            }
        }
    }
    state.counters["worst_frames"] = static_cast<double>(worst);
    state.counters["budget"] = static_cast<double>(worst) / 1470.0;
}
BENCHMARK(BM_NoteLatency)->Iterations(1);

void BM_Mix32Voices(benchmark::State& state) {
    const auto clips = instrumentClips();
    engine::Mixer mixer(44100);
    for (int v = 0; v < 32; ++v)
        mixer.start(clips[v % clips.size()], mixer.newSource(), 0.5f, 0, true);  // looping: 32 stay
    std::vector<float> out(1024 * 2);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        mixer.mix(out.data(), 1024, 2);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(out.data());
    }
    const double perBlock = seconds / static_cast<double>(state.iterations());
    state.counters["budget"] = perBlock / (1024.0 / 44100.0);
}
BENCHMARK(BM_Mix32Voices);

}  // namespace

BENCHMARK_MAIN();
