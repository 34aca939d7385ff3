#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/AudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Mixer.h"
#include "tests/engine/backend/WindowFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST(AudioOutputTest, TheCardsQueueIsToppedUpFromTheMixer) {
    // SDL's dummy device takes the sound and discards it at the pace a card plays it.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    auto out = AudioOutput::open(engine);
    ASSERT_TRUE(out) << out.error().message;
    Mixer* mixer = engine.service<Mixer>();
    ASSERT_TRUE(mixer) << "audio sources play through the card's mixer";
    EXPECT_EQ(mixer->outputRate(), (*out)->rate());
    const auto t0 = std::chrono::steady_clock::now();
    (*out)->pump();
    EXPECT_NEAR(mixer->time(), AudioOutput::kLeadSeconds, 0.005) << "the lead is mixed";
    (*out)->pump();
    // Only what the card took since is mixed again (it takes whole buffers of 1024 frames).
    const double played =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LE(mixer->time(), AudioOutput::kLeadSeconds + played + 2048.0 / (*out)->rate());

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
