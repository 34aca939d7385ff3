// The balloon games played as a child plays them: the app booted headless, the chooser opened
// from the main menu, and the mixer's record of what sounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/screens/StackManager.h"
#include "modes/balloons/AnimalBalloonExplosion.h"
#include "modes/balloons/AnimalballoonSpawner.h"
#include "modes/balloons/BalloonExplosion.h"
#include "modes/balloons/BalloonSpawner.h"
#include "modes/balloons/BubblePopMode.h"
#include "modes/balloons/RegularBalloonSpawner.h"
#include "modes/balloons/SmileyballoonExplosion.h"
#include "modes/balloons/SmileyballoonSpawner.h"
#include "modes/balloons/lionSpineForBalloonModeGameplay.h"
#include "shell/GamePlayUI.h"
#include "tests/modes/BalloonPlay.h"
#include "tests/support/AppHarness.h"

namespace {

using testsupport::BalloonPlay;

// Inheriting BalloonPlay gives each test its own app and lets it call helpers such as open, sounds
// and nextNew directly. Tests that need one app per table row use plain TEST and build a
// BalloonPlay themselves.
class BalloonGame : public ::testing::Test, public BalloonPlay {};

// The pop sounds by itself first, and the tune joins it between 0.05 s and 0.2 s after the tap. By
// then SoundCount has moved on to 1.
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

// Two lifetimes overlap here. The effect lasts 1.5 s, its balloon goes 2 s after the pop, and the
// burst starts as the balloon's child. If it were still a child when the balloon is destroyed, it
// would be destroyed too and the pool would lose it.
TEST_F(BalloonGame, APopEffectGoesBackBeforeItsBalloonAndAGoneOneIsNeverHandedOut) {
    open("RegularBalloonMode");
    engine::Object* balloon = find("RegularBalloon");
    ASSERT_TRUE(balloon);
    // The handle turns empty when the balloon is destroyed. The raw pointer must not be followed
    // after that.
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
    // The balloon has other children; isSpawned picks out the one that came from the pool.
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
    // 0.1, 1.6, 0.5 and 1.5 s make 3.7 s after the tap. By now the burst is counted as idle and
    // can be handed out again.
    h.run(1.5);
    EXPECT_EQ(pool->spawnedCount(effect), 0);
    EXPECT_EQ(pool->idleCount(effect), 1);
}

TEST_F(BalloonGame, TheFirstBalloonComesAtOnceAndTheCheersFollowTheSchedule) {
    open("AnimalBalloonMode");
    // The content appeared 2 s after the tap; the lion cheers 20 s after it.
    h.run(20);
    // The count goes from 0 to 1 with the first cheer and back to 0 with the second, so it wraps
    // after two.
    EXPECT_EQ(GamePlayUI::MotivationCount.get(), 1);
    h.run(25);
    EXPECT_EQ(GamePlayUI::MotivationCount.get(), 0) << "the second cheer starts the count over";
    const auto heard = sounds();
    std::vector<std::string> cheers;
    // No balloon is popped in this test, but other sounds may be in the record, so just the two
    // cheers are kept, in the order they were heard.
    for (const auto& s : heard)
        if (s == "GoodJob" || s == "WellDone") cheers.push_back(s);
    EXPECT_EQ(cheers, (std::vector<std::string>{"GoodJob", "WellDone"}));
}

// The height of the finger decides for regular balloons: 35 is still inside the bottom strip and
// does nothing, 36 pops. Animal and smiley balloons have no such strip, so they pop even at 1.
TEST(BalloonPop, RegularBalloonsPopAboveTheBottomStripAnimalAndSmileyAnywhere) {
    struct Case {
        const char* button;
        float y;
        bool pops;
    };
    const Case cases[] = {{"RegularBalloonMode", 35, false},
                          {"RegularBalloonMode", 36, true},
                          {"AnimalBalloonMode", 1, true},
                          {"SmileyBalloonMode", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at y " + std::to_string(c.y));
        // A new app for each row, so that the sounds counted below come from this row's balloon.
        auto play = std::make_unique<BalloonPlay>();
        play->open(c.button);
        auto balloons = play->all<Balloon>();
        ASSERT_FALSE(balloons.empty());
        Balloon* b = balloons.front();
        BalloonPlay::enter(b, c.y);
        // _isDrag is true while the balloon can still be popped and turns false with the pop.
        EXPECT_EQ(!b->_isDrag, c.pops);
        if (!c.pops) continue;
        play->h.run(0.5);
        EXPECT_FALSE(play->sounds().empty()) << "a pop sounds";
        // A second entry does nothing: no second pop sound.
        const size_t heard = play->sounds().size();
        // A popped balloon stays for about 2 s, so this entry reaches a live object that has to
        // ignore it.
        BalloonPlay::enter(b, c.y);
        play->h.run(0.5);
        EXPECT_EQ(play->sounds().size(), heard);
    }
}

TEST_F(BalloonGame, AFingerSlidingAcrossThreeBalloonsPopsEachOne) {
    open("RegularBalloonMode");
    // Three balloons side by side across the middle of the screen, the others out of the way.
    std::vector<BalloonExplosion*> three;
    while (three.size() < 3) {
        // These balloons appear one after another while the earlier ones keep rising, which is why
        // the positions are set by hand further down.
        BalloonExplosion* b = nextNew<BalloonExplosion>();
        ASSERT_TRUE(b);
        three.push_back(b);
    }
    for (BalloonExplosion* other : all<BalloonExplosion>())
        if (std::find(three.begin(), three.end(), other) == three.end())
            engine::Object::destroy(other->object());
    // Equal heights and 300 units between neighbours put the middle balloon on the straight line
    // from the first to the third.
    const float xs[] = {-300, 0, 300};
    for (int i = 0; i < 3; ++i) {
        engine::Object* o = three[static_cast<size_t>(i)]->object();
        // Ends the running tweens first; a rise still in progress would carry the balloon away
        // from the place set next.
        engine::doKill(*o);
        engine::setLocalPosition(o, {xs[i], 300, 0});
        // The balloons share one name, so the drag needs distinct names to find its two ends.
        o->setName("Balloon" + std::to_string(i + 1));
    }
    h.engine().step(1.0 / 60);
    ASSERT_TRUE(h.drag("Balloon1", "Balloon3", 0.3));
    int popped = 0;
    for (BalloonExplosion* b : three) popped += b->_isDrag ? 0 : 1;
    EXPECT_EQ(popped, 3);
    h.run(0.5);
    int pops = 0;
    // The comparison adds 0 or 1. Tunes are recorded too and must not count as pops.
    for (const auto& s : sounds()) pops += s == "BalloonPop";
    EXPECT_EQ(pops, 3);
}

// The two checks fall at 14.9 s and 15.1 s after the balloon is picked up by the test, on either
// side of its lifetime.
TEST_F(BalloonGame, AnUnpoppedBalloonLivesFifteenSeconds) {
    open("RegularBalloonMode");
    engine::Ref<engine::Object> balloon(nextNew<BalloonExplosion>()->object());
    h.run(14.9);
    EXPECT_TRUE(balloon.get());
    h.run(0.2);
    EXPECT_FALSE(balloon.get());
}

// The steps are timed from the pop. The checks fall at 0.05 s in the squash, 0.15 s in the swell,
// 0.35 s when both are over, 2.25 s while the balloon still exists and 2.35 s when it is gone.
// Changing either punch's length moves the later moments as well.
TEST_F(BalloonGame, AnAnimalBalloonSquashesBurstsSwellsAndGoesAfterItsSecondPunch) {
    open("AnimalBalloonMode");
    auto* b = nextNew<AnimalBalloonExplosion>();
    ASSERT_TRUE(b);
    engine::Ref<engine::Object> balloon(b->object());
    engine::Object* image = b->object()->find("Image");
    ASSERT_TRUE(image);
    auto* button = b->object()->getComponent<engine::Button>();
    ASSERT_TRUE(button);
    engine::ParticlePool* pool = ParticleSpawner::ParticlePool->get();
    ASSERT_TRUE(pool);
    const std::string effect = AnimalBalloonExplosion::effectFor(b->particleNumber);
    // The burst is checked as one more than this count, so an effect already in use would not
    // upset the result.
    const int spawnedBefore = pool->spawnedCount(effect);
    BalloonPlay::enter(b);
    EXPECT_EQ(sounds(), std::vector<std::string>{"AnimalPop_1"}) << "the pop sounds at once";

    h.run(0.05);  // squashing: narrower, no burst yet, still a button
    EXPECT_LT(image->transform().localScale.x, 1);
    EXPECT_EQ(pool->spawnedCount(effect), spawnedBefore);
    EXPECT_TRUE(button->interactable());

    h.run(0.1);  // the squash is over: the burst, and the picture swells
    EXPECT_EQ(pool->spawnedCount(effect), spawnedBefore + 1);
    // The button is switched off with the burst and not at the pop; 0.05 s after the pop it was
    // still on.
    EXPECT_FALSE(button->interactable());
    EXPECT_GT(image->transform().localScale.x, 1);

    h.run(0.2);  // both punches are over
    // A punch ends at the scale it started from, here 1, apart from rounding.
    EXPECT_NEAR(image->transform().localScale.x, 1, 1e-3);
    // Destroyed 2 s after the swell ends: 2.3 s after the pop.
    h.run(1.9);  // pop + 2.25 s
    EXPECT_TRUE(balloon.get());
    h.run(0.1);
    EXPECT_FALSE(balloon.get());
}

TEST_F(BalloonGame, AnimalPopClipsAlternateFirstOneFirst) {
    open("AnimalBalloonMode");
    // Three pops are the fewest that show the turn coming back to the first clip.
    for (int i = 0; i < 3; ++i) enter(nextNew<AnimalBalloonExplosion>());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"AnimalPop_1", "AnimalPop_2", "AnimalPop_1"}));
}

TEST_F(BalloonGame, SmileyNamedOneOrZeroPlaysTheFirstVoiceAfterThePop) {
    open("SmileyBalloonMode");
    auto* spawner = SmileyballoonSpawner::Instance->get();
    ASSERT_TRUE(spawner);
    for (const char* name : {"1", "0"}) {
        SCOPED_TRACE(name);
        // Empties the record, so the second name is not judged by the first one's sounds.
        mixer().clearEvents();
        spawner->PlayClip(name);
        EXPECT_EQ(sounds(), std::vector<std::string>{"BalloonPop"});
        h.run(0.25);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"BalloonPop", "Smiley_1"}));
    }
}

TEST_F(BalloonGame, APoppedSmileyShowsItsLaughingFaceLaughing) {
    open("SmileyBalloonMode");
    auto* b = nextNew<SmileyballoonExplosion>();
    ASSERT_TRUE(b);
    engine::Object* laugh = b->object()->find(SmileyballoonExplosion::kLaugh);
    ASSERT_TRUE(laugh);
    auto* animator = laugh->getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    // The laughing face is part of the balloon from the start, with its animator off until the
    // pop.
    EXPECT_FALSE(animator->enabled());
    enter(b);
    h.run(0.5);
    EXPECT_TRUE(laugh->getComponent<engine::Image>()->enabled());
    EXPECT_EQ(animator->currentStateName(), "Laugh");
    // It moves: the face rocks from side to side.
    const float tilt = laugh->transform().localEulerAngles.z;
    h.run(0.3);
    EXPECT_NE(laugh->transform().localEulerAngles.z, tilt);
}

TEST(BalloonSound, WithSoundOffEveryGamePopsSilently) {
    for (const char* button : {"RegularBalloonMode", "AnimalBalloonMode", "SmileyBalloonMode"}) {
        SCOPED_TRACE(button);
        auto play = std::make_unique<BalloonPlay>();
        play->open(button);
        // Switched off after the game has opened, so the setting has to be read when a balloon
        // pops and not once at the start.
        AudioManager::Instance()->SoundStatus = false;
        auto* b = play->nextNew<Balloon>();
        ASSERT_TRUE(b);
        BalloonPlay::enter(b);
        EXPECT_FALSE(b->_isDrag) << "it still pops";
        play->h.run(0.5);
        EXPECT_TRUE(play->sounds().empty());
    }
}

TEST_F(BalloonGame, MissingTunesOrClipsSkipThatSound) {
    open("RegularBalloonMode");
    // The tunes are a list apart from the pop clip, so emptying it silences just the tune.
    RegularBalloonSpawner::Instance->get()->lstAudioToPlay.clear();
    enter(nextNew<BalloonExplosion>());
    h.run(0.3);
    EXPECT_EQ(sounds(), std::vector<std::string>{"BalloonPop"}) << "no tune, the pop still sounds";

    // A second app beside the fixture's. Sounds are read through the object that owns them, while
    // enter is static and serves a balloon from either app.
    BalloonPlay animal;
    animal.open("AnimalBalloonMode");
    AnimalballoonSpawner::Instance->get()->audioSource_2 = nullptr;
    // Two pops, because the clips take turns: the turn of the clip that is still present comes up
    // too and has to stay silent.
    for (int i = 0; i < 2; ++i) enter(animal.nextNew<AnimalBalloonExplosion>());
    animal.h.run(0.3);
    EXPECT_TRUE(animal.sounds().empty()) << "one animal clip of two: silent";

    BalloonPlay smiley;
    smiley.open("SmileyBalloonMode");
    SmileyballoonSpawner::Instance->get()->lstAudioToPlay.clear();
    enter(smiley.nextNew<SmileyballoonExplosion>());
    smiley.h.run(0.3);
    EXPECT_EQ(smiley.sounds(), std::vector<std::string>{"BalloonPop"}) << "no voices";
}

TEST_F(BalloonGame, ACheerWaitingForItsVoiceIsDroppedWithTheGame) {
    open("RegularBalloonMode");
    auto* lion = lionSpineForBalloonModeGameplay::Instance->get();
    ASSERT_TRUE(lion);
    // Called directly, which saves the 20 s wait for the first scheduled cheer.
    lion->lionGoodJob();
    h.run(0.1);
    engine::Object* content = find("RegularBalloonMainPanel");
    ASSERT_TRUE(content);
    // The game goes 0.1 s after the cheer was asked for, while its voice is still waiting. The
    // following 0.5 s would let the voice sound if the wait outlived the game.
    engine::Object::destroy(content);
    h.run(0.5);
    for (const auto& s : sounds()) EXPECT_NE(s, "GoodJob");
}

TEST(BalloonChooser, ADoubleTapOnAGameButtonStartsOneGame) {
    BalloonPlay play;
    // Booted and tapped step by step instead of through open, because the test needs the chooser
    // itself before a game is chosen.
    ASSERT_TRUE(play.h.boot());
    play.h.run(16);
    ASSERT_TRUE(play.h.tap("MainScreen/GameplayModes/BubblePopMode"));
    play.h.run(1);
    engine::Object* chooser = play.find("Balloon mode");
    ASSERT_TRUE(chooser);
    auto* mode = chooser->getComponent<BubblePopMode>();
    ASSERT_TRUE(mode);
    mode->OnRegulerBalloonModeClicked();
    play.h.run(0.3);
    // The second choice comes 0.3 s after the first, before any game content has appeared. It
    // names a different game, so taking it would leave an animal spawner behind.
    mode->OnAnimalBalloonModeClicked();
    play.h.run(4);
    EXPECT_EQ(StackManager::Instance()->GetPeekScreenName(), "GamePlay");
    EXPECT_EQ(play.all<RegularBalloonSpawner>().size(), 1u);
    EXPECT_TRUE(play.all<AnimalballoonSpawner>().empty());
    // The printed lines keep the history. A gameplay screen opened twice would show here even if
    // the stack looked right at the end.
    const std::string out = play.h.output();
    size_t opened = 0;
    // Searching from one past the last hit keeps the loop from finding the same line again.
    for (size_t at = out.find("screen: GamePlay"); at != std::string::npos;
         at = out.find("screen: GamePlay", at + 1))
        ++opened;
    EXPECT_EQ(opened, 1u);
}

// On a keyboard device the regular-balloon button takes the frame and selection off the chooser;
// the other three leave the selection (they close the input gate briefly instead).
TEST(BalloonChooser, OnAKeyboardDeviceOnlyTheRegularButtonClearsTheSelection) {
    for (const bool regular : {true, false}) {
        SCOPED_TRACE(regular ? "regular" : "animal");
        app::AppOptions options;
        options.keyboard = true;
        testsupport::AppHarness h(options);
        ASSERT_TRUE(h.boot());
        h.run(16);
        ASSERT_TRUE(h.key("Space"));  // closes the keyboard help of every launch
        h.run(1);
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/BubblePopMode"));
        h.run(1);
        ASSERT_EQ(StackManager::Instance()->GetPeekScreenName(), "Balloon mode");
        engine::Object* chooser = h.engine().stage().findPath("Balloon mode");
        ASSERT_TRUE(chooser);
        engine::EventSystem& events = engine::EventSystem::ensure(h.engine());
        engine::Object* button =
            chooser->find(regular ? "RegularBalloonMode" : "AnimalBalloonMode");
        // Selected by hand, so that the result depends on the click handler and not on what
        // happened to be selected before.
        events.setSelectedGameObject(button);
        auto* mode = chooser->getComponent<BubblePopMode>();
        // The handler is called directly instead of by a tap, so no pointer event touches the
        // selection in between.
        regular ? mode->OnRegulerBalloonModeClicked() : mode->OnAnimalBalloonModeClicked();
        EXPECT_EQ(events.currentSelectedGameObject(), regular ? nullptr : button);
    }
}

TEST(BalloonSpawnPoints, OnePointIsReusedAndNoneMakesNothingButTheCloseControl) {
    struct Case {
        const char* points;
        bool balloons;
    };
    const Case cases[] = {{"0,0,0", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("points \"") + c.points + "\"");
        BalloonPlay play;
        std::ifstream file(testsupport::sourceDataDir() /
                           "Prefabs/GameMode/RegularBalloonMainPanel.xml");
        std::string panel((std::istreambuf_iterator<char>(file)), {});
        ASSERT_FALSE(panel.empty());
        const std::string from = "spawnPoints=\"";
        // The position just after the opening quote. The length replaced runs up to the closing
        // quote, so the attribute's value changes and the rest of the panel stays; the panel must
        // contain the attribute.
        const size_t at = panel.find(from) + from.size();
        panel.replace(at, panel.find('"', at) - at, c.points);
        // Must come before open, because the game's panel is loaded from its template when the
        // game starts.
        play.h.serve("Prefabs/GameMode/RegularBalloonMainPanel", panel);
        play.open("RegularBalloonMode");
        play.h.run(6);
        const size_t made = play.all<BalloonExplosion>().size();
        // One balloon would show just that the first spawn worked. At least three show that the
        // same point is used again.
        if (c.balloons)
            EXPECT_GE(made, 3u) << "the game goes on from its one point";
        else
            EXPECT_EQ(made, 0u);
        GamePlayUI* ui = GamePlayUI::Instance->get();
        ASSERT_TRUE(ui);
        engine::Object* close = ui->gameplayCloseTransform.get();
        ASSERT_TRUE(close);
        EXPECT_TRUE(close->activeInHierarchy()) << "the child can still leave";
        const std::string out = play.h.output();
        const std::string logged = "has no spawn points";
        const size_t first = out.find(logged);
        EXPECT_EQ(first != std::string::npos, !c.balloons);
        // A warning repeated for each balloon that could not be placed would be found by a second
        // search starting one character later.
        if (first != std::string::npos) {
            EXPECT_EQ(out.find(logged, first + 1), std::string::npos) << "logged once";
        }
    }
}

// Here the burst is destroyed together with the panel, before it could go back to the pool. The
// pool has to drop it: its spawned count falls to 0, and the next Spawn must give a live object
// and not the dead one.
TEST_F(BalloonGame, APopEffectDestroyedWithTheGameIsNeverHandedOutAgain) {
    open("RegularBalloonMode");
    auto* b = nextNew<BalloonExplosion>();
    ASSERT_TRUE(b);
    const std::string effect = BalloonExplosion::effectFor(b->particleNumber);
    enter(b);
    engine::ParticlePool* pool = ParticleSpawner::ParticlePool->get();
    ASSERT_TRUE(pool);
    // No time has been run since the pop, so a regular balloon's burst appears within the call
    // itself.
    ASSERT_EQ(pool->spawnedCount(effect), 1);
    engine::Ref<engine::Object> burst;
    for (engine::Object* c : b->object()->children())
        if (pool->isSpawned(c)) burst = c;
    ASSERT_TRUE(burst.get());
    engine::Object::destroy(find("RegularBalloonMainPanel"));
    h.run(0.1);
    EXPECT_FALSE(burst.get()) << "the burst went with its balloon";
    EXPECT_EQ(pool->spawnedCount(effect), 0);
    engine::Ref<engine::Object> again = ParticleSpawner::Spawn(effect, {}, nullptr);
    ASSERT_TRUE(again.get());
    EXPECT_FALSE(again->isDestroyed());
}

TEST(BalloonSpeed, EachValueGivesItsRowAndAnyOtherTheDefaults) {
    struct Case {
        int value;
        // False for a value that has no row; the four numbers are then not compared.
        bool row;
        float minDelay, maxDelay, minRise, maxRise;
    };
    // Both ranges shrink as the value grows: 1 has delays of 1.8 to 2.1 and rises of 28 to 30,
    // while 3 has delays of 0.5 to 0.7 and rises of 9 to 11.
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
    // The names are C strings, so they are compared by their text; a plain equality check would
    // compare addresses.
    EXPECT_STREQ(BalloonExplosion::effectFor("05"), "balloon blast-aquaGreen");
    EXPECT_STREQ(BalloonExplosion::effectFor("10"), "balloon blast-orange");
    EXPECT_STREQ(BalloonExplosion::effectFor("11"), "balloon blast-pink");
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Penguin_balloon"),
                 "animal_balloon blast-white");
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Frob_Balloon"), "animal_balloon blast-green");
    // An animal balloon can use a burst from the regular set: this name has no "animal_" prefix.
    EXPECT_STREQ(AnimalBalloonExplosion::effectFor("Owl_Balloon"), "balloon blast-pink");
}

// Names count from 1 and indices from 0, so with six voices "6" gives 5 and "7" is past the end.
// "0" shares index 0 with "1". The whole name has to be a number: "2a" gives -1, which means no
// voice, and not the second one.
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
