// The instruments' sound path.
//   BM_TouchToSound/<instrument>: the music room booted headless with the mixer rendering
//     samples each frame (as the audio output does), a touch fed on one key of the panel (for
//     LearnRhymes: the learn-rhymes keyboard on its first rhyme, its first key), and
//     the output frames from that frame's first sample to the first non-zero one ("frames"),
//     against two game frames, 1470 frames at 44.1 kHz ("budget").
//   BM_Mix32Voices: mixing 32 overlapping notes in one 1024-frame block, against the block's
//     duration ("budget").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/media/Mixer.h"
#include "engine/media/Wav.h"
#include "engine/ui/RectLayout.h"
#include "tests/support/AppHarness.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerGameFrame = kRate / 60;
constexpr double kBudgetFrames = 2.0 * kFramesPerGameFrame;  // 1470
constexpr int kFinger = 0;

// The app in the music room, its mixer rendering kFramesPerGameFrame stereo frames at the start
// of every game frame and remembering the output position of the first non-zero sample since
// it was armed.
class MusicRoom {
  public:
    // Boots the app and taps its way in, each tap followed by `seconds`; what went wrong, or
    // empty when `expected` is shown then.
    std::string start(const std::vector<std::pair<std::string, double>>& taps,
                      const std::string& expected) {
        harness_ = std::make_unique<testsupport::AppHarness>([] {
            app::AppOptions o;
            o.headless = true;
            o.dataDir = KIDSAPP_DEFAULT_DATA;
            return o;
        }());
        harness_->configureServices() = [this](engine::Engine& e) {
            e.services().set(mixer_);  // installed: no headless advance() is added
            e.addFrameHook(engine::FramePhase::Audio, [this] { render(); });
        };
        if (auto s = harness_->boot(); !s) return "boot: " + s.error().message;
        harness_->run(16);
        for (const auto& [path, seconds] : taps) {
            if (auto s = harness_->tap(path); !s) return s.error().message;
            harness_->run(seconds);
        }
        return find(expected) ? "" : expected + " did not open";
    }

    bool show(const std::string& tab) {
        if (find(tab) == nullptr) {  // not the panel shown now
            if (!harness_->tap("Tab-" + tab)) return false;
            harness_->run(3);  // the book closes and the panel is made
        }
        return find(tab) != nullptr;
    }

    // Output frames from the touch's frame to the first audible one; -1 when a second passes
    // in silence.
    long touchToSound(const std::string& key) {
        silence();
        engine::Object* o = find(key);
        if (!o || !o->activeInHierarchy()) return -1;
        const engine::Vec2 at = engine::screenRect(o).center();
        engine::Input& in = engine::Input::install(harness_->engine());
        const long from = rendered_;
        heardAt_ = -1;
        armed_ = true;
        in.touch(kFinger, engine::TouchPhase::Began, at);
        step();
        for (int i = 0; i < 60 && heardAt_ < 0; ++i) step();
        armed_ = false;
        in.touch(kFinger, engine::TouchPhase::Ended, at);
        step();
        harness_->run(1);  // the key settles before the next one
        return heardAt_ < 0 ? -1 : heardAt_ - from;
    }

  private:
    engine::Object* find(const std::string& path) {
        return harness_->engine().stage().findPath(path);
    }
    void step() { harness_->engine().step(harness_->engine().fixedFrame()); }

    // Stops whatever still sounds, so that the next audible sample is the key's.
    void silence() {
        std::set<engine::Mixer::VoiceId> live;
        for (const auto& e : mixer_->events()) {
            if (e.kind == engine::MixerEventKind::Start) live.insert(e.voice);
            if (e.kind == engine::MixerEventKind::End || e.kind == engine::MixerEventKind::Stop)
                live.erase(e.voice);
        }
        for (auto v : live) mixer_->stop(v);
        mixer_->clearEvents();
        step();
    }

    void render() {
        buffer_.assign(size_t(kFramesPerGameFrame) * 2, 0.0f);
        mixer_->mix(buffer_.data(), kFramesPerGameFrame, 2);
        if (armed_ && heardAt_ < 0)
            for (int i = 0; i < kFramesPerGameFrame; ++i)
                if (buffer_[size_t(i) * 2] != 0 || buffer_[size_t(i) * 2 + 1] != 0) {
                    heardAt_ = rendered_ + i;
                    break;
                }
        rendered_ += kFramesPerGameFrame;
    }

    std::shared_ptr<engine::Mixer> mixer_ = std::make_shared<engine::Mixer>(kRate);
    std::unique_ptr<testsupport::AppHarness> harness_;
    std::vector<float> buffer_;
    long rendered_ = 0;
    long heardAt_ = -1;
    bool armed_ = false;
};

struct Instrument {
    const char* panel;
    const char* key;
};

// One room for every instrument, and one learn-rhymes keyboard: booting is the slow part.
MusicRoom* room(const Instrument& instrument, std::string& error) {
    struct Shared {
        std::unique_ptr<MusicRoom> room;
        std::string failed;
    };
    auto make = [](const std::vector<std::pair<std::string, double>>& taps,
                   const std::string& expected) {
        Shared s{std::make_unique<MusicRoom>(), {}};
        s.failed = s.room->start(taps, expected);
        if (!s.failed.empty()) s.room.reset();
        return s;
    };
    static Shared music = make({{"MainScreen/GameplayModes/PianoMode", 4}}, "PianoMode_New");
    if (std::string(instrument.panel) != "LearnRhymes") {
        error = music.failed;
        return music.room.get();
    }
    static Shared learn =
        make({{"MainScreen/GameplayModes/PlayRhymesMode", 0.6}, {"obj-1", 4}}, "LearnRhymes");
    error = learn.failed;
    return learn.room.get();
}

constexpr Instrument kInstruments[] = {
    {"Piano", "Key_0"},
    {"PianoBW", "WhiteKey_0"},
    {"Guitar", "GuitarString_0"},
    {"Harp", "HarpString_0"},
    {"Violin", "ViolinString_0"},
    {"Saxophone", "Note_0/Key"},
    {"Trumpet", "Valve0/Key"},
    {"Xylophone", "Xylophone_Bar_0"},
    {"Drums", "Drum_Snare/Img-Center"},
    {"LearnRhymes", "LearnKey_0"},
};

void BM_TouchToSound(benchmark::State& state, Instrument instrument) {
    std::string error;
    MusicRoom* r = room(instrument, error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!r->show(instrument.panel)) {
        state.SkipWithError("the panel is not shown");
        return;
    }
    long frames = -1;
    for (auto _ : state) frames = r->touchToSound(instrument.key);
    if (frames < 0) {
        state.SkipWithError("the key made no sound within a second");
        return;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["budget"] = static_cast<double>(frames) / kBudgetFrames;
}

const bool kRegistered = [] {
    for (const Instrument& i : kInstruments)
        benchmark::RegisterBenchmark((std::string("BM_TouchToSound/") + i.panel).c_str(),
                                     BM_TouchToSound, i)
            ->Iterations(1);
    return true;
}();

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

void BM_Mix32Voices(benchmark::State& state) {
    const auto clips = instrumentClips();
    if (clips.empty()) {
        state.SkipWithError("no instrument clips");
        return;
    }
    engine::Mixer mixer(kRate);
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
    state.counters["budget"] = perBlock / (1024.0 / kRate);
}
BENCHMARK(BM_Mix32Voices);

}  // namespace

BENCHMARK_MAIN();
