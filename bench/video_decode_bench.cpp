// Decoding every picture of the longest shipped clip (video mode's clips are 12 s of 640 x 360
// at 12 pictures a second), and of the maker's story (40 s of 640 x 360 from its content pack),
// from the MP4 bytes to RGBA textures, on one thread, as the player does during playback. "speed"
// is the pictures decoded per second divided by the clip's frame rate: how many times faster than
// it plays; it must stay far above 1. "frames" is the count of pictures decoded per pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/VideoDecoder.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>());
}

// The shipped clip with the longest pictures, or none.
std::shared_ptr<const std::string> longestClip(std::string& name) {
    std::shared_ptr<const std::string> best;
    double bestLength = 0;
    const fs::path folder = fs::path(KIDSAPP_DEFAULT_DATA) / "VideoMode";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".mp4") continue;
        auto bytes = readFile(it->path());
        auto info = engine::VideoDecoder::probe(*bytes);
        if (info && info->videoLength > bestLength) {
            bestLength = info->videoLength;
            best = bytes;
            name = it->path().filename().string();
        }
    }
    return best;
}

// Decodes the clip's every picture once per pass and reports the speed.
void decodeEveryPicture(benchmark::State& state, const std::shared_ptr<const std::string>& bytes,
                        const std::string& name) {
    state.SetLabel(name);
    double seconds = 0;
    long pictures = 0;
    double fps = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto decoder = engine::VideoDecoder::open(bytes, name);
        if (!decoder) {
            state.SkipWithError(decoder.error().message.c_str());
            return;
        }
        fps = (*decoder)->info().frameRate;
        long count = 0;
        for (;;) {
            auto frame = (*decoder)->next();
            if (!frame) {
                state.SkipWithError(frame.error().message.c_str());
                return;
            }
            if (!*frame) break;
            benchmark::DoNotOptimize((*frame)->picture->pixels().data());
            ++count;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        pictures += count;
        state.counters["frames"] = static_cast<double>(count);
    }
    if (fps <= 0 || seconds <= 0) {
        state.SkipWithError("the clip gives no frame rate");
        return;
    }
    state.counters["speed"] = pictures / seconds / fps;
}

void BM_DecodeLongestClip(benchmark::State& state) {
    std::string name;
    const auto bytes = longestClip(name);
    if (!bytes) {
        state.SkipWithError("no clip in data/VideoMode (the build makes them)");
        return;
    }
    decodeEveryPicture(state, bytes, name);
}
BENCHMARK(BM_DecodeLongestClip)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DecodeStoryClip(benchmark::State& state) {
    const fs::path path =
        fs::path(KIDSAPP_DEFAULT_DATA) / "Store" / "tarnwickeducation" / "tarnwickeducation.mp4";
    if (!fs::is_regular_file(path)) {
        state.SkipWithError("no story clip in data/Store (the build makes it)");
        return;
    }
    decodeEveryPicture(state, readFile(path), path.filename().string());
}
BENCHMARK(BM_DecodeStoryClip)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
