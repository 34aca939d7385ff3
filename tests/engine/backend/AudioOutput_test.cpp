#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/AudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Mixer.h"
#include "tests/engine/backend/WindowFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// The card takes small buffers straight from the mixer on its own thread: a sound asked for
// now is in one of the next buffers, not behind a queue of them.
TEST(AudioOutputTest, TheCardTakesSmallBuffersFromTheMixer) {
    // SDL's dummy device takes the sound and discards it at the pace a card plays it.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    std::atomic<int> buffers{0};
    std::atomic<int> largest{0};
    std::atomic<bool> heard{false};
    AudioOutput::Options options;
    options.onMixed = [&](const float* samples, int frames, int channels) {
        ++buffers;
        largest = std::max(largest.load(), frames);
        for (int i = 0; i < frames * channels; ++i)
            if (samples[i] != 0) heard = true;
    };
    auto out = AudioOutput::open(engine, std::move(options));
    ASSERT_TRUE(out) << out.error().message;
    Mixer* mixer = engine.service<Mixer>();
    ASSERT_TRUE(mixer) << "audio sources play through the card's mixer";
    EXPECT_EQ(mixer->outputRate(), (*out)->rate());
    EXPECT_LE((*out)->bufferFrames(), 1024) << "a long buffer delays every touch";

    mixer->start(AudioClip::tone("beep", 0.5, 440, 0.5f, (*out)->rate()), mixer->newSource(), 1.0f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!heard && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(heard) << "the card never took the sound";
    EXPECT_GT(buffers.load(), 0);
    EXPECT_EQ(largest.load(), (*out)->bufferFrames());

    // Once the card is gone, sounds still playing move on with the clock instead of hanging.
    out->reset();
    const double before = mixer->time();
    engine.step(0.1);
    EXPECT_NEAR(mixer->time(), before + 0.1, 1e-6);
}

TEST(AudioOutputTest, WithoutACardOrWithAClockMixerNothingIsInstalled) {
    struct Case {
        const char* what;
        const char* driver;
        bool mixerFirst;
        const char* error;
    };
    const Case cases[] = {
        {"no audio device", "no-such-driver", false, "no audio device"},
        {"a mixer made before the window", "dummy", true, "keeps the clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        Engine engine;
        Mixer* first = c.mixerFirst ? engine.services().set(std::make_shared<Mixer>()) : nullptr;
        auto out = AudioOutput::open(engine);
        ASSERT_FALSE(out);
        EXPECT_NE(out.error().message.find(c.error), std::string::npos) << out.error().message;
        EXPECT_EQ(engine.service<Mixer>(), first);
    }
}

}  // namespace

#endif
