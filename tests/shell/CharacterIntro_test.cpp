// The main menu's character walk-ons through the shipped main stage and skeletons: the series
// timeline, the alternating leader, screens over the menu, hiding the menu, the lion's idle
// cycle and the turn guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/SoundClip.h"
#include "shell/CharacterIntroController.h"
#include "shell/LionSpineMainScreenController.h"
#include "shell/MainScreenLinks.h"
#include "shell/MainScreenRabbit.h"
#include "tests/shell/MenuRun.h"

namespace {

using menutest::MenuRun;

// The start lines include the newline, because without it "walk-on Lion" would also match the line
// that ends the walk-on.
constexpr const char* kLionOn = "CharacterIntro: walk-on Lion\n";
constexpr const char* kLionOff = "CharacterIntro: walk-on Lion ended";
constexpr const char* kRabbitOn = "CharacterIntro: walk-on Rabbit\n";
constexpr const char* kRabbitOff = "CharacterIntro: walk-on Rabbit ended";
// Two and a half frames at 60 a second, about 0.042 s.
constexpr double kTolerance = 2.5 / 60;

// A menu run that also captures the log. The tests follow the walk-ons by their log lines, and the
// helpers below turn those lines into counts and times.
struct Walks : MenuRun {
    engine::LogCapture log;

    CharacterIntroController* intro() { return CharacterIntroController::Instance->get(); }
    LionSpineMainScreenController* lion() { return LionSpineMainScreenController::Instance->get(); }
    std::string lionAnimation() {
        // Reads track 0 and gives an empty name when nothing plays there, so callers can compare
        // without a null check.
        engine::TrackEntry* entry = lion()->LionSpineSkeletonGraphics->animationState().current(0);
        return entry ? entry->animationName() : std::string();
    }
    // Counts each occurrence of the text, not whole lines. The prefix "CharacterIntro: walk-on"
    // therefore matches starts and ends alike: one full lion turn and one full rabbit turn make 4.
    int count(const std::string& line) const {
        int n = 0;
        for (size_t at = log.text().find(line); at != std::string::npos;
             at = log.text().find(line, at + 1))
            ++n;
        return n;
    }
    // Runs frame by frame until `line` has been logged `times` times; the time it was, or -1.
    double until(const std::string& line, int times = 1, double limit = 40) {
        // The log is checked before a frame is stepped, so a line already there returns the
        // current time and not the time it was written. Pass the next higher `times` to wait for a
        // fresh one.
        const double end = now() + limit;
        while (count(line) < times) {
            if (now() > end) return -1;
            frame();
        }
        return now();
    }
    // The same wait for any condition. It too returns at once when the condition already holds,
    // and -1 once the limit has passed.
    double untilTrue(const std::function<bool()>& done, double limit = 40) {
        const double end = now() + limit;
        while (!done()) {
            if (now() > end) return -1;
            frame();
        }
        return now();
    }
    // Booted with the help done; the time the series started.
    double bootToSeries() {
        load();
        return untilTrue([this] { return intro() && intro()->startMainScreenAnimation; });
    }
};

TEST(CharacterIntroSeries, LionFourSecondsAfterTheStartThenTheRabbitTenAfterItsEndThenNothing) {
    Walks w;
    const double start = w.bootToSeries();
    ASSERT_GT(start, 0) << w.log.text();
    EXPECT_EQ(w.find("CharacterIntro")->activeSelf(), true) << "shown by the screen stack";

    const double lionOn = w.until(kLionOn);
    EXPECT_NEAR(lionOn - start, 4.0, kTolerance);
    // The greeting waits for the idle animation playing to complete (at most 2.4 s).
    const double greeting = w.untilTrue([&] { return w.lionAnimation() == "Sitting On Horse_2"; });
    EXPECT_GE(greeting, lionOn);
    EXPECT_LE(greeting - lionOn, 2.4 + kTolerance);
    const double lionOff = w.until(kLionOff);
    EXPECT_NEAR(lionOff - greeting, 4.0, kTolerance);

    const double rabbitOn = w.until(kRabbitOn);
    EXPECT_NEAR(rabbitOn - lionOff, 10.0, kTolerance);
    engine::Object* rabbit = w.find("UICanvas/MainScreen/Spine_RightSide/Other_Spine");
    ASSERT_NE(rabbit, nullptr) << "placed at the right side of the menu";
    // Entry, Intro, Entry after the 0.5 s wait out of sight.
    const double rabbitOff = w.until(kRabbitOff);
    // The sum is 4.9 s: the wait, then the three animations of 1.0, 2.4 and 1.0 s.
    EXPECT_NEAR(rabbitOff - rabbitOn, 0.5 + 1.0 + 2.4 + 1.0, kTolerance);
    w.run(0.5);
    EXPECT_EQ(w.find("UICanvas/MainScreen/Spine_RightSide/Other_Spine"), nullptr)
        << "destroyed after its exit";

    // Three times the 10 s gap between turns, so a third walk-on would show. The count of 4 is one
    // start and one end for each character.
    w.run(30);
    EXPECT_EQ(w.count("CharacterIntro: walk-on"), 4) << w.log.text();
    EXPECT_FALSE(w.intro()->startMainScreenAnimation);
}

TEST(CharacterIntroSeries, TheLeaderAlternatesOnlyForSeriesThatReachTheirFirstWalkOn) {
    Walks w;
    w.bootToSeries();
    CharacterIntroController* c = w.intro();
    ASSERT_NE(w.until(kLionOn), -1);
    // A series stopped before its first walk-on leaves the leader alone.
    c->StopAnimationFromMainScreen();
    c->StartAnimationFromMainScreen();
    // Stopped 2 s in, before the 4 s at which the first walk-on is due. The 6 s that follow pass
    // that time, so a walk-on left pending would raise the count.
    w.run(2);
    c->StopAnimationFromMainScreen();
    w.run(6);
    // Only the lion's start is logged, since his turn was stopped before it could end.
    EXPECT_EQ(w.count("CharacterIntro: walk-on"), 1);
    // The lion led the series that got as far as a walk-on, so the rabbit is next. Had the stopped
    // series counted, the lion would lead here again.
    c->StartAnimationFromMainScreen();
    EXPECT_NE(w.until(kRabbitOn), -1) << "the rabbit leads the second series";
    EXPECT_EQ(w.count(kLionOn), 1);
    c->StopAnimationFromMainScreen();
    c->StartAnimationFromMainScreen();
    EXPECT_NE(w.until(kLionOn, 2), -1) << "and the lion the third";
}

TEST(CharacterIntroSeries, APopupBeforeAWalkOnCancelsItAndItsCloseArmsItTenSecondsLater) {
    Walks w;
    w.addPopup("QuitConformPopup");
    const double start = w.bootToSeries();
    // Two seconds in, the lion is still 2 s away. The 8 s under the popup run well past his time,
    // so a walk-on that was merely not cancelled would appear.
    w.runTo(start + 2);
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("QuitConformPopup"), nullptr);
    w.run(8);
    EXPECT_EQ(w.count("CharacterIntro: walk-on"), 0) << "never over another screen";
    StackManager::Instance()->OnBackButtonPressed(true);
    const double closed = w.now();
    EXPECT_NEAR(w.until(kLionOn) - closed, 10.0, kTolerance);
}

TEST(CharacterIntroSeries, APopupDuringAWalkOnLetsItFinishSilentlyAndTheNextWaitsForTheMenu) {
    Walks w;
    w.addPopup("QuitConformPopup");
    w.bootToSeries();
    LionSpineMainScreenController* lion = w.lion();
    // Both of the lion's voices get the same clip, so one name covers the words and the laugh.
    auto clip = SoundClip::load("Sounds/ButtonClick");
    ASSERT_TRUE(clip);
    lion->LionIntro = *clip;
    lion->LionLaugh = *clip;
    ASSERT_NE(w.until(kLionOn), -1);
    ASSERT_NE(w.untilTrue([&] { return w.lionAnimation() == "Sitting On Horse_2"; }), -1);
    // Clears the sounds once the greeting is playing, so that the count below covers only what
    // starts from here on.
    w.clearSounds();
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("QuitConformPopup"), nullptr);
    EXPECT_NE(w.until(kLionOff), -1) << "the greeting plays on";
    // Adds up the clip name with and without its extension, so either form in the mixer's log
    // would be caught.
    EXPECT_EQ(w.starts("ButtonClick.wav") + w.starts("ButtonClick"), 0) << "silent under a popup";
    // Twice the usual 10 s gap: the rabbit would have come by now if the popup did not hold it
    // back.
    w.run(20);
    EXPECT_EQ(w.count(kRabbitOn), 0);
    StackManager::Instance()->OnBackButtonPressed(true);
    const double closed = w.now();
    EXPECT_NEAR(w.until(kRabbitOn) - closed, 10.0, kTolerance);
}

TEST(CharacterIntroSeries, TheGreetingIsHeardWithSoundOnAndSilentWithSoundOff) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        Walks w;
        w.bootToSeries();
        AudioManager::Instance()->SoundStatus = sound;
        LionSpineMainScreenController* lion = w.lion();
        auto clip = SoundClip::load("Sounds/LogoIntro");
        ASSERT_TRUE(clip);
        lion->LionIntro = *clip;
        lion->LionLaugh = *clip;
        // Cleared after the boot, so a start of this clip from before the walk-on cannot be
        // counted.
        w.clearSounds();
        ASSERT_NE(w.until(kLionOff), -1);
        int starts = 0;
        for (const auto& ev : engine::AudioSource::mixerOf(w.e).events())
            if (ev.kind == engine::MixerEventKind::Start &&
                ev.clip.find("LogoIntro") != std::string::npos)
                ++starts;
        // With sound on the one clip starts twice, once as LionIntro and once as LionLaugh.
        EXPECT_EQ(starts, sound ? 2 : 0);
    }
}

// The shipped voices: each starts at its event, sounds, and the words are over before the laugh.
TEST(CharacterIntroSeries, TheShippedVoicesStartAtTheirEventsAndEndBeforeTheLaugh) {
    Walks w;
    w.bootToSeries();
    w.clearSounds();
    // The rabbit comes second, so by the end of its turn all four voices should have started.
    ASSERT_NE(w.until(kRabbitOff), -1);
    struct Voice {
        const char* clip;
        const char* before;  // the clip that must have ended when this one starts, or none
    };
    const Voice voices[] = {{"LionIntro", nullptr},
                            {"LionLaugh", "LionIntro"},
                            {"Rabbit_Sound", nullptr},
                            {"RabbitLaugh", "Rabbit_Sound"}};
    // Keeps the first start of each voice. Names are matched as substrings, because the logged
    // clip may carry more than the bare name.
    std::map<std::string, double> startedAt;
    for (const auto& ev : engine::AudioSource::mixerOf(w.e).events())
        if (ev.kind == engine::MixerEventKind::Start)
            for (const Voice& v : voices)
                if (ev.clip.find(v.clip) != std::string::npos && !startedAt.count(v.clip))
                    startedAt[v.clip] = ev.time;
    for (const Voice& v : voices) {
        SCOPED_TRACE(v.clip);
        auto clip = SoundClip::load(std::string("Sounds/Characters/") + v.clip);
        ASSERT_TRUE(clip) << "decodes";
        EXPECT_GT((*clip)->length(), 0.3);
        // The loudest absolute sample of the first channel; a clip that decodes to silence would
        // leave this at 0.
        float peak = 0;
        for (std::int64_t f = 0; f < (*clip)->frames(); ++f)
            peak = std::max(peak, std::abs((*clip)->sample(f, 0)));
        EXPECT_GT(peak, 0.2f) << "not silent";
        ASSERT_TRUE(startedAt.count(v.clip)) << "played on its event";
        // The first voice of each character has no words before it to wait for.
        if (!v.before) continue;
        auto words = SoundClip::load(std::string("Sounds/Characters/") + v.before);
        ASSERT_TRUE(words);
        // The words' last 0.12 s are silence and may run under the laugh.
        EXPECT_LE(startedAt[v.before] + (*words)->length() - 0.12, startedAt[v.clip] + kTolerance);
    }
}

// The parts of the walk-ons move: the lion's jaw opens while he speaks and his paw waves, the
// rabbit hops in and its mouth opens while it speaks; at rest the mouths are shut.
TEST(CharacterIntroSeries, TheWalkOnsMoveTheirParts) {
    Walks w;
    w.bootToSeries();
    const std::string lion = "UICanvas/MainScreen/Lion_Spine/Horse/";
    // A path that is not found gives "missing", so the comparison fails with a readable value
    // instead of reading through a null object.
    auto sprite = [&](const std::string& path) {
        engine::Object* o = w.find(path);
        return o ? o->getComponent<engine::Image>()->spritePath : std::string("missing");
    };
    EXPECT_EQ(sprite(lion + "Head/Jaw"), "Sprites/Characters/Lion_JawClosed");
    const double greeting = w.untilTrue([&] { return w.lionAnimation() == "Sitting On Horse_2"; });
    ASSERT_NE(greeting, -1);
    // The jaw is sampled at two moments of the same greeting, open at 0.35 s and shut again at 0.5
    // s, so a jaw that merely stays open would fail.
    w.runTo(greeting + 0.35);
    EXPECT_EQ(sprite(lion + "Head/Jaw"), "Sprites/Characters/Lion_JawOpen");
    EXPECT_GT(w.find(lion + "Paw")->transform().localEulerAngles.z, 30) << "waving";
    w.runTo(greeting + 0.5);
    EXPECT_EQ(sprite(lion + "Head/Jaw"), "Sprites/Characters/Lion_JawClosed");
    ASSERT_NE(w.until(kLionOff), -1);
    w.run(0.1);
    EXPECT_EQ(sprite(lion + "Head/Jaw"), "Sprites/Characters/Lion_JawClosed");

    const double rabbitOn = w.until(kRabbitOn);
    ASSERT_NE(rabbitOn, -1);
    const std::string rabbit = "UICanvas/MainScreen/Spine_RightSide/Other_Spine/Rabbit";
    w.runTo(rabbitOn + 0.5 + 0.25);  // the top of the first hop
    ASSERT_NE(w.find(rabbit), nullptr);
    EXPECT_GT(w.find(rabbit)->transform().anchoredPosition.y, 15);
    // 1.75 s after the walk-on starts: the 0.5 s wait, the 1.0 s entry, then a quarter second into
    // the speaking animation.
    w.runTo(rabbitOn + 0.5 + 1.0 + 0.25);  // speaking
    EXPECT_EQ(sprite(rabbit + "/Head/Mouth"), "Sprites/Characters/Rabbit_MouthOpen");
    // 4.4 s after the start, halfway through the closing entry animation that ends at 4.9 s.
    w.runTo(rabbitOn + 0.5 + 1.0 + 2.4 + 0.5);  // the second hop
    EXPECT_EQ(sprite(rabbit + "/Head/Mouth"), "Sprites/Characters/Rabbit_MouthClosed");
}

TEST(CharacterIntroSeries, HidingTheMenuMidWalkOnRemovesTheRabbitOrPutsTheLionBackToItsIdle) {
    {
        // Each half has a block of its own, so the first run is destroyed before the second one
        // boots.
        Walks w;
        w.bootToSeries();
        ASSERT_NE(w.untilTrue([&] { return w.lionAnimation() == "Sitting On Horse_2"; }), -1);
        w.menu->object()->setActive(false);
        // No frame is stepped between the hiding and these checks, so the lion must be reset
        // within setActive itself.
        EXPECT_FALSE(w.intro()->isAnyOtherAnimationWorking);
        EXPECT_FALSE(w.lion()->isLaunch);
        EXPECT_EQ(w.lion()->AnimationState, "initial");
        EXPECT_EQ(w.lionAnimation(), "Sitting On Horse_1");
        w.menu->object()->setActive(true);
        // Far longer than the 4 s greeting, so an end still pending from the cancelled one would
        // have been logged.
        w.run(20);
        EXPECT_EQ(w.count(kLionOff), 0) << "the cancelled greeting ends no turn";
    }
    {
        Walks w;
        w.bootToSeries();
        ASSERT_NE(w.until(kRabbitOn), -1);
        // One second in, the 0.5 s wait is over and the rabbit is in its entry animation.
        w.run(1.0);
        ASSERT_NE(w.find("UICanvas/MainScreen/Spine_RightSide/Other_Spine"), nullptr);
        w.menu->object()->setActive(false);
        w.frame();
        EXPECT_EQ(w.find("UICanvas/MainScreen/Spine_RightSide/Other_Spine"), nullptr);
        EXPECT_EQ(w.intro()->Current_Spine.get(), nullptr);
        EXPECT_FALSE(w.intro()->startMainScreenAnimation);
    }
}

TEST(CharacterIntroLion, TheIdleCycleIsTheFirstSevenTimesThenThreeThenFour) {
    Walks w;
    w.load();
    std::vector<std::string> played;
    engine::SkeletonAnimation* skeleton = w.lion()->LionSpineSkeletonGraphics.get();
    ASSERT_NE(skeleton, nullptr);
    // The address of `played` serves as the tag for leaveAll below, which removes the handler
    // before the vector goes out of scope.
    skeleton->animationState().onStart.join(
        [&](engine::TrackEntry& e) { played.push_back(e.animationName()); }, &played);
    // Keep the walk-ons out of it.
    w.run(0.1);
    w.intro()->StopAnimationFromMainScreen();
    // The link is replaced by an empty function, so a call through it cannot start a new series
    // during the recording.
    MainScreenLinks::StartAnimationFromMainScreen = [] {};
    w.run(60);
    skeleton->animationState().onStart.leaveAll(&played);
    const std::vector<std::string> one = {
        "Sitting On Horse_1", "Sitting On Horse_1", "Sitting On Horse_1",
        "Sitting On Horse_1", "Sitting On Horse_1", "Sitting On Horse_1",
        "Sitting On Horse_1", "Sitting On Horse_3", "Sitting On Horse_4"};
    // After the start animation (played before the recording began): Horse_1 from "initial",
    // six more, 3, 4, and again from the start.
    ASSERT_GE(played.size(), one.size() * 2);
    // Nine starts make a cycle: seven of the first animation, then one each of the third and
    // fourth. Two cycles are compared, to show that it wraps round with the same counts.
    std::vector<std::string> cycle(played.begin(), played.begin() + one.size());
    EXPECT_EQ(cycle, one);
    std::vector<std::string> again(played.begin() + one.size(), played.begin() + 2 * one.size());
    EXPECT_EQ(again, one);
}

TEST(CharacterIntroLion, AGreetingEndsATurnOnlyWhileTheLionsTurnIsPlaying) {
    Walks w;
    w.bootToSeries();
    // During the rabbit's turn a greeting by hand ends nothing.
    ASSERT_NE(w.until(kRabbitOn), -1);
    w.lion()->LionIntroInMainscreen();
    // Just past the greeting's 4 s but short of the rabbit's 4.9 s turn, so the greeting has ended
    // while the rabbit is still on.
    w.run(4.2);
    EXPECT_TRUE(w.intro()->isAnyOtherAnimationWorking) << "the rabbit's turn goes on";
    EXPECT_EQ(w.count(kRabbitOff), 0);
    ASSERT_NE(w.until(kRabbitOff), -1);
    // Outside any turn it starts no walk-on.
    w.lion()->LionIntroInMainscreen();
    w.run(20);
    // Still the four lines of the finished series; the greeting by hand has added neither a start
    // nor an end.
    EXPECT_EQ(w.count("CharacterIntro: walk-on"), 4);
    // During the lion's turn the greeting by hand ends that turn.
    w.intro()->StartAnimationFromMainScreen();
    w.intro()->StopAnimationFromMainScreen();
    w.intro()->StartAnimationFromMainScreen();
    ASSERT_NE(w.until(kRabbitOn, 2), -1);
    ASSERT_NE(w.until(kRabbitOff, 2), -1);
    ASSERT_NE(w.until(kLionOn, 2), -1);
    w.lion()->LionIntroInMainscreen();
    // The end is timed from the call by hand, which shows that this greeting is the one that
    // closes the turn.
    const double by = w.now();
    EXPECT_NEAR(w.until(kLionOff, 2) - by, 4.0, kTolerance);
}

TEST(CharacterIntroRabbit, ARabbitWithoutItsSkeletonLeavesAtOnceAndTheSeriesEnds) {
    Walks w;
    // Replaces the prefab with one that has the rabbit's component but no skeleton. It has to be
    // in place before the boot.
    w.extra["Prefabs/Rabbit_Spine"] =
        "<Object name=\"Rabbit_Spine\" size=\"100,100\"><MainScreenRabbit/></Object>";
    w.bootToSeries();
    const double on = w.until(kRabbitOn);
    ASSERT_NE(on, -1);
    // Only the 0.5 s wait out of sight remains of the usual 4.9 s, as there is no animation to
    // wait for.
    EXPECT_NEAR(w.until(kRabbitOff) - on, 0.5, kTolerance);
    EXPECT_FALSE(w.intro()->startMainScreenAnimation);
}

TEST(CharacterIntroFirstLaunch, TheLionIsDueFourSecondsAfterTheHelpPagesClose) {
    Walks w;
    // Set before the boot, so that the help popup comes up first and the series has to wait for
    // it.
    ASSERT_TRUE(w.store.prefs->setInt("IsSystemLanguageDetectFlowShow", 0));
    w.boot();
    w.run(1.0);
    ASSERT_EQ(w.top(), "changeLanguageInitialHelpPopup");
    const std::string popup = "UICanvas/changeLanguageInitialHelpPopup/ScreenContainer/";
    auto tap = [&](const std::string& path) {
        engine::Object* o = w.find(popup + path);
        // A failed ASSERT here leaves only the lambda: the missing button is reported and the test
        // goes on.
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->onClick.raise();
    };
    tap("Screen-2/Panel/btn_nextPage");
    w.run(1.0);
    tap("Screen-3/btn_nextPage");
    w.run(1.0);
    tap("Screen-3/btn_nextPage");
    // The time is taken when the menu is on top again, since the lion's 4 s count from there and
    // not from the boot.
    const double closed = w.untilTrue([&] { return w.top() == "MainScreen"; });
    ASSERT_NE(closed, -1);
    EXPECT_NEAR(w.until(kLionOn) - closed, 4.0, 0.2);
}

}  // namespace
