// The open and decode path of a video clip, from a file's bytes to pictures and sound: the
// container's description (VideoClip::parse, and the MP4 reader directly for bytes without the
// leading type box), then a player that prepares the clip, decodes its sound, plays a few
// seconds of pictures, seeks into the middle and back, and loops. A file that does not open or
// decode must end in the player's error notification, never in a crash or a hang. The corpus
// holds a whole tiny clip and broken ones made by tools/gen_test_clips.py.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/media/Mixer.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayerState.h"

namespace {

struct Setup {
    Setup() {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    }
};

// Keeps the reads from being optimised away.
volatile long sink = 0;

// At most this much of a clip is played, in steps of a twentieth of a second.
constexpr double kStep = 0.05;
constexpr int kMaxSteps = 80;

long play(const std::shared_ptr<const engine::VideoClip>& clip) {
    engine::Mixer mixer;
    engine::VideoPlayerState player;
    player.setMixer(&mixer);
    bool failed = false;
    player.errorReceived.join([&](const std::string&) { failed = true; });
    player.setClip(clip);
    player.setLooping(true);
    player.play();
    long sum = 0;
    auto run = [&](int steps) {
        for (int i = 0; i < steps && !failed; ++i) {
            mixer.advance(kStep);
            player.advance(kStep);
            if (const auto& t = player.texture())
                sum += t->pixel(t->width() / 2, t->height() / 2)[0];
            sum += player.frameIndex();
        }
    };
    run(kMaxSteps / 2);
    player.setTime(clip->length() / 2);
    run(kMaxSteps / 4);
    player.setTime(0);
    run(kMaxSteps / 4);
    return sum + mixer.voiceCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    long sum = 0;
    if (auto clip = engine::VideoClip::parse(bytes, "fuzz"))
        sum += static_cast<long>((*clip)->length());
    if (auto clip = engine::VideoClip::parseMp4(bytes, "fuzz")) sum += play(*clip);
    sink = sum;
    return 0;
}
