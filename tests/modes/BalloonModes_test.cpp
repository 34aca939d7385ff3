// The balloon games played as a child plays them: the app booted headless, the chooser opened
// from the main menu, and the mixer's record of what sounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/screens/StackManager.h"
#include "modes/balloons/AnimalBalloonExplosion.h"
#include "modes/balloons/BalloonExplosion.h"
#include "modes/balloons/BalloonSpawner.h"
#include "modes/balloons/RegularBalloonSpawner.h"
#include "modes/balloons/SmileyballoonSpawner.h"
#include "shell/GamePlayUI.h"
#include "tests/support/AppHarness.h"

namespace {

class BalloonGame : public ::testing::Test {
  protected:
    testsupport::AppHarness h;

    void open(const char* button) {
        ASSERT_TRUE(h.boot());
        h.run(16);
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/BubblePopMode"));
        h.run(1);
        ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "Balloon mode");
        ASSERT_TRUE(h.tap(std::string("Balloon mode/") + button));
        h.run(3);
        mixer().clearEvents();
    }
    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(h.engine()); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start) out.push_back(e.clip);
        return out;
    }
    engine::Object* find(const std::string& path) { return h.engine().stage().findPath(path); }
};

TEST_F(BalloonGame, APoppedRegularBalloonBurstsSoundsAndPlaysTheTuneInTurn) {
    open("RegularBalloonMode");
    ASSERT_TRUE(h.tap("RegularBalloon"));
    h.run(0.05);
    EXPECT_EQ(sounds(), std::vector<std::string>{"BalloonPop"});
    h.run(0.15);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"BalloonPop", "BalloonTune_1"}));
    auto* spawner = RegularBalloonSpawner::Instance->get();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->SoundCount, 1);
}

TEST_F(BalloonGame, APopEffectGoesBackBeforeItsBalloonAndAGoneOneIsNeverHandedOut) {
    open("RegularBalloonMode");
    engine::Object* balloon = find("RegularBalloon");
    ASSERT_TRUE(balloon);
    engine::Ref<engine::Object> kept(balloon);
    ASSERT_TRUE(h.tap("RegularBalloon"));
    h.run(0.1);
    engine::ParticlePool* pool = ParticleSpawner::ParticlePool->get();
    ASSERT_TRUE(pool);
    const auto* explosion = balloon->getComponent<BalloonExplosion>();
    ASSERT_TRUE(explosion);
    const std::string effect = BalloonExplosion::effectFor(explosion->particleNumber);
    EXPECT_EQ(pool->spawnedCount(effect), 1);
    engine::Ref<engine::Object> burst;
    for (engine::Object* c : balloon->children())
        if (pool->isSpawned(c)) burst = c;
    ASSERT_TRUE(burst.get()) << "the burst is a child of its balloon";
    h.run(1.6);  // the effect's 1.5 s are over, the balloon's 2 s not yet
    ASSERT_TRUE(kept.get());
    ASSERT_TRUE(burst.get());
    EXPECT_NE(burst->parent(), balloon) << "the burst left its balloon before the balloon dies";
    h.run(0.5);
    EXPECT_FALSE(kept.get()) << "a popped balloon is gone 2 s after its pop";
    EXPECT_TRUE(burst.get()) << "the burst survives its balloon";
    h.run(1.5);
    EXPECT_EQ(pool->spawnedCount(effect), 0);
    EXPECT_EQ(pool->idleCount(effect), 1);
}

TEST_F(BalloonGame, TheFirstBalloonComesAtOnceAndTheCheersFollowTheSchedule) {
    open("AnimalBalloonMode");
    // The content appeared 2 s after the tap; the lion cheers 20 s after it.
    h.run(20);
    EXPECT_EQ(GamePlayUI::MotivationCount.get(), 1);
    h.run(25);
    EXPECT_EQ(GamePlayUI::MotivationCount.get(), 0) << "the second cheer starts the count over";
    const auto heard = sounds();
    std::vector<std::string> cheers;
    for (const auto& s : heard)
        if (s == "GoodJob" || s == "WellDone") cheers.push_back(s);
    EXPECT_EQ(cheers, (std::vector<std::string>{"GoodJob", "WellDone"}));
}

TEST(BalloonSpeed, EachValueGivesItsRowAndAnyOtherTheDefaults) {
    struct Case {
        int value;
        bool row;
        float minDelay, maxDelay, minRise, maxRise;
    };
    const Case cases[] = {{1, true, 1.8f, 2.1f, 28, 30},
                          {2, true, 1.0f, 1.5f, 15, 18},
                          {3, true, 0.5f, 0.7f, 9, 11},
                          {0, false, 0, 0, 0, 0},
                          {4, false, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        BalloonSpawner::Speed s{};
        ASSERT_EQ(BalloonSpawner::speedRow(c.value, s), c.row) << c.value;
        if (!c.row) continue;
        EXPECT_FLOAT_EQ(s.minDelay, c.minDelay);
        EXPECT_FLOAT_EQ(s.maxDelay, c.maxDelay);
        EXPECT_FLOAT_EQ(s.minRise, c.minRise);
        EXPECT_FLOAT_EQ(s.maxRise, c.maxRise);
    }
}

TEST(BalloonEffects, PicturesPickTheirBurst) {
    EXPECT_STREQ(BalloonExplosion::effectFor("05"), "balloon blast-aquaGreen");
    EXPECT_STREQ(BalloonExplosion::effectFor("10"), "balloon blast-orange");
    EXPECT_STREQ(BalloonExplosion::effectFor("11"), "balloon blast-pink");
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Penguin_balloon"),
                 "animal_balloon blast-white");
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Frob_Balloon"), "animal_balloon blast-green");
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Owl_Balloon"), "balloon blast-pink");
}

TEST(SmileyVoice, ANameThatIsNotAVoiceNumberPlaysNoVoice) {
    struct Case {
        const char* name;
        int voice;
    };
    const Case cases[] = {{"1", 0},   {"0", 0},  {"6", 5}, {"7", -1},
                          {"-1", -1}, {"x", -1}, {"", -1}, {"2a", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SmileyballoonSpawner::voiceIndex(c.name, 6), c.voice) << c.name;
    EXPECT_EQ(SmileyballoonSpawner::voiceIndex("1", 0), -1) << "an empty voice list";
}

}  // namespace
