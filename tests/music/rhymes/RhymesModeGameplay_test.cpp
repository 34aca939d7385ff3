// The nursery-rhymes player played as a child and a grown-up play it: the app booted headless
// with the shipped rhyme packs (the ones on record reload at start), the rhyme list tapped, and
// the mixer's record of what sounded.
#include "music/rhymes/RhymesModeGameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "tests/music/rhymes/RhymesRun.h"

namespace {

// Boots the app with a chosen set of downloaded rhymes, opens the player through the rhyme list
// and drives it by taps, holds and direct handler calls while engine time is run forward. What
// played is read from the mixer's events, which are cleared just before the step under test, so
// started() names only the clips that step began. The waits are chosen around the player's own
// delays, a little short of or past each one, so a changed delay in the player needs changed waits
// here. In these tests id 1 is kTwinkle, 3 is kHumpty and 5 is kWheels.
constexpr const char* kTwinkle = "twinkle_twinkle_little_star";
constexpr const char* kHumpty = "humpty_dumpty";
constexpr const char* kWheels = "the_wheels_on_the_bus";

class RhymesPlayer : public ::testing::Test, public rhymestest::RhymesRun {
  protected:
    // Hides the base class's launch and returns void, as ASSERT_TRUE requires. A failed ASSERT in
    // a helper like this one leaves the helper, not the test that called it.
    void launch(const std::string& downloaded, std::vector<std::string> faults = {}) {
        ASSERT_TRUE(
            RhymesRun::launch(downloaded, rhymestest::RunOptions::withFaults(std::move(faults))));
    }
    // From the main menu: the rhyme list, then a tap on the rhyme's row.
    void play(int id) {
        ASSERT_TRUE(openList());
        ASSERT_EQ(top(), "SelectRhymes");
        // Cleared after the list has opened, so that sounds from the menu do not show up in
        // started().
        mixer().clearEvents();
        ASSERT_TRUE(h->tap("obj_" + std::to_string(id)));
        // The book has opened and gone 3.2 s after the tap.
        h->run(3.3);
        ASSERT_TRUE(player());
    }
    RhymesModeGameplay* player() { return RhymesModeGameplay::instance(); }
    engine::AudioSource* source() { return player()->thisAudioSource.get(); }
    // Lets the playing clip run out: it is moved to just before its end.
    void finishClip() {
        engine::AudioSource* s = source();
        ASSERT_TRUE(s && s->isPlaying());
        mixer().clearEvents();
        // The last 0.05 s and the 0.2 s pause before the next rhyme both fit in the 0.4 s run
        // below, so the follower has started when this returns.
        s->setTime(s->clip()->length() - 0.05);
        h->run(0.4);
    }
    float panelY() { return player()->BottomPanel->transform().anchoredPosition.y; }
    void raisePanel() {
        // Just over the 3.5 s the lock asks for. The 0.6 s after it lets the panel finish its
        // slide, as its height is then compared exactly.
        const engine::Status held = h->hold("Btn_Lock", 3.6);
        ASSERT_TRUE(held) << held.error().message;
        h->run(0.6);
        ASSERT_EQ(panelY(), RhymesModeGameplay::kPanelRaised);
    }
};

TEST_F(RhymesPlayer, TheListPlaysOnFromTheTappedRhymeAndStopsAfterTheLast) {
    launch("1,3,5");
    play(3);
    EXPECT_EQ(started(), (std::vector<std::string>{kHumpty}));
    // The list holds the downloaded rhymes from the first, not from the tapped one: playback
    // enters it at 3, so 1 is not heard.
    EXPECT_EQ(player()->currentPlayedList.ids, (std::vector<std::int32_t>{1, 3, 5}));
    finishClip();
    EXPECT_EQ(started(), (std::vector<std::string>{kWheels}));
    finishClip();
    EXPECT_TRUE(started().empty()) << "no switch: the list ends after 5";
    EXPECT_FALSE(source()->isPlaying());
    EXPECT_TRUE(player()->playBtn->activeSelf());
    EXPECT_FALSE(player()->pauseBtn->activeSelf());
    // The panel has not been raised in this test, so the handler is called directly instead of
    // tapping the button.
    player()->onPlayBtnClick();
    h->run(0.3);
    EXPECT_EQ(started(), (std::vector<std::string>{kWheels})) << "play starts 5 again";
    // Shows a start from the beginning: a clip resumed where it ended would stand near its full
    // length.
    EXPECT_LT(source()->time(), 1.0);
}

TEST_F(RhymesPlayer, TheSwitchesDecideWhatFollowsTheLastRhyme) {
    struct Case {
        const char* button;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"bottomPanel/btnRepeateAll", {kTwinkle}},
        {"bottomPanel/btnRepeateRhymes", {kWheels}},
    };
    for (const Case& c : cases) {
        launch("1,3,5");
        // Rhyme 5 is the last of the list, so its end is where the switches differ: repeating the
        // list wraps round to 1, repeating the rhyme gives 5 again.
        play(5);
        raisePanel();
        h->run(0.5);
        ASSERT_TRUE(h->tap(c.button));
        h->run(0.1);
        EXPECT_TRUE(find(std::string("RhymesMode/") + c.button + "/icon_Selected")->activeSelf());
        EXPECT_TRUE(shown("RhymesMode/notificationIconObj")) << c.button;
        finishClip();
        EXPECT_EQ(started(), c.after) << c.button << ": 0.2 s after the end";
    }
}

TEST_F(RhymesPlayer, ShuffleKeepsThePlayingRhymeFirstAndNeverEnds) {
    launch("1,3,5");
    play(3);
    raisePanel();
    h->run(0.5);
    mixer().clearEvents();
    ASSERT_TRUE(h->tap("bottomPanel/btnshuffle"));
    h->run(0.2);
    EXPECT_TRUE(started().empty()) << "the playing clip goes on undisturbed";
    EXPECT_EQ(player()->currentPlayedList.ids.front(), 3);
    // After 3 the list has two rhymes left, so the third and fourth endings lie beyond one pass of
    // it and must still bring a clip.
    for (int i = 0; i < 4; ++i) {
        finishClip();
        EXPECT_EQ(started().size(), 1u) << "the list never ends with shuffle on";
    }
}

TEST_F(RhymesPlayer, HoldingTheLockRaisesThePanelOnlyAfterThreeAndAHalfSeconds) {
    launch("1,3,5");
    play(1);
    ASSERT_TRUE(h->hold("Btn_Lock", 3.4));
    EXPECT_EQ(top(), "Loading_Popup") << "the countdown stays until the clearing";
    h->run(1.0);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelLowered);
    // With the 1.0 s above this makes 1.6 s since the release, just past the 1.5 s clearing.
    h->run(0.6);
    EXPECT_EQ(top(), "GamePlay") << "the popup closes 1.5 s after the release";

    ASSERT_TRUE(h->hold("Btn_Lock", 3.6));
    EXPECT_EQ(top(), "GamePlay") << "a completed hold closes the countdown at once";
    h->run(0.6);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelRaised);
    EXPECT_TRUE(shown("RhymesMode/bottomPanel/NextBtn"));
    EXPECT_EQ(h->engine().service<engine::Preferences>()->getInt("BadgeForRhymesSettings", 0), 1);
    // A switch 3 s in postpones the lowering by another 5 s.
    h->run(3);
    ASSERT_TRUE(h->tap("bottomPanel/btnFavoriteRhymes"));
    // By the end of this run 0.6 + 3 + 3 = 6.6 s have gone by since the hold, so without the tap
    // the 5 s would be over and the panel down.
    h->run(3);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelRaised);
    // Now 6 s after the tap, past the postponed 5 s.
    h->run(3);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelLowered);
    EXPECT_FALSE(shown("RhymesMode/bottomPanel"));
}

TEST_F(RhymesPlayer, APausedPlayerKeepsItsPanelUp) {
    launch("1");
    play(1);
    raisePanel();
    h->run(0.5);
    ASSERT_TRUE(h->tap("bottomPanel/PauseBtn"));
    // Well beyond the 5 s after which a playing rhyme's panel goes down.
    h->run(8);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelRaised);
    EXPECT_FALSE(source()->isPlaying());
}

TEST_F(RhymesPlayer, PressingAgainWithinTheClearingRestartsTheRingFromEmpty) {
    launch("1");
    play(1);
    ASSERT_TRUE(h->hold("Btn_Lock", 2));
    // Shorter than the 1.5 s clearing, so the popup is still open when the second hold begins.
    h->run(1);
    engine::Object* ring = find("Loading_Popup/Loading_2");
    ASSERT_TRUE(ring);
    ASSERT_TRUE(h->hold("Btn_Lock", 0.5));
    EXPECT_EQ(top(), "Loading_Popup") << "the popup stays open";
    // At an even pace 0.5 s of 3.5 s fills about 0.14 of the ring; carried on from the first
    // hold's 2 s it would be above 0.57. The ring pointer found earlier is still good because the
    // popup was not closed in between.
    EXPECT_LT(ring->getComponent<engine::Image>()->fillAmount(), 0.3f)
        << "the ring filled again from empty";
}

TEST_F(RhymesPlayer, TheCountdownGoesWithAPlayerThatIsHidden) {
    launch("1");
    play(1);
    ASSERT_TRUE(h->hold("Btn_Lock", 1));
    ASSERT_EQ(top(), "Loading_Popup");
    player()->object()->setActive(false);
    // Far less than the 1.5 s clearing after a release, so it is the hiding that closes the popup,
    // not the usual delay.
    h->run(0.1);
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(find("UICanvas/Loading_Popup"), nullptr);
}

TEST_F(RhymesPlayer, TheMoreRhymesHoldOpensTheListForAGrownUpAndHidesTheBadgeForGood) {
    launch("1");
    play(1);
    ASSERT_TRUE(shown("RhymesMode/btnMoreRhymes/btn_MoreRhymes_Toggle"));
    ASSERT_TRUE(h->hold("btnMoreRhymes", 3.6));
    h->run(0.6);
    EXPECT_EQ(top(), "SelectRhymes");
    EXPECT_FALSE(source()->isPlaying()) << "playback stops under the list";
    EXPECT_TRUE(shown("SelectRhymes/Panel/btnDelete"));
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/SelectRhymes")));
    EXPECT_FALSE(shown("RhymesMode/btnMoreRhymes/btn_MoreRhymes_Toggle"));
    // A tap that finds its button at rest returns false, which is the wanted result here.
    EXPECT_FALSE(h->tap("Btn_Lock")) << "the player's buttons rest under the list";
    // The delete list and back: the rhyme list returns, still a grown-up's.
    ASSERT_TRUE(h->tap("SelectRhymes/Panel/btnDelete"));
    h->run(1);
    ASSERT_EQ(top(), "DeleteRhymes");
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/DeleteRhymes")));
    // The delete list is left by the back key this time and by its close button further down; both
    // ways must lead to the rhyme list.
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.5);
    ASSERT_EQ(top(), "SelectRhymes");
    // The grant has to pass from list to list: it is checked after each step, since a screen that
    // came back without it would no longer count as a grown-up's.
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/SelectRhymes")));
    h->run(0.5);
    ASSERT_TRUE(h->tap("SelectRhymes/Panel/btnDelete"));
    h->run(1);
    ASSERT_EQ(top(), "DeleteRhymes");
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/DeleteRhymes"))) << "again and again";
    ASSERT_TRUE(h->tap("DeleteRhymes/Panel/btnClose"));
    h->run(0.6);
    ASSERT_EQ(top(), "SelectRhymes");

    // A rhyme tapped there restarts the player under it.
    mixer().clearEvents();
    ASSERT_TRUE(h->tap("AllRhymesScrollContent/obj_1"));
    h->run(0.5);
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(started(), (std::vector<std::string>{kTwinkle}));

    // Leaving the mode and starting it again keeps the badge hidden.
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.3);
    ASSERT_TRUE(h->key("Escape"));
    h->run(4);
    ASSERT_EQ(top(), "MainScreen");
    // The app is not launched again, so this new player has to find the badge's state from the
    // earlier visit.
    play(1);
    EXPECT_FALSE(shown("RhymesMode/btnMoreRhymes/btn_MoreRhymes_Toggle"));
}

TEST_F(RhymesPlayer, OnAKeyboardDeviceTheGateTakesThePlaceOfTheHolds) {
    // The base launch is named in full because the fixture's own takes just ids and faults, not a
    // keyboard device.
    ASSERT_TRUE(RhymesRun::launch("1,3", rhymestest::RunOptions::keyboardDevice()));
    play(1);
    engine::Object* lock = find("UICanvas/GamePlay/RhymesMode/Btn_Lock");
    // The handler opens the gate at once, without a hold; the panel goes up after the gate is
    // passed.
    player()->OnLockBtnClockKeyboard(lock);
    h->run(0.6);
    ASSERT_EQ(top(), "ParentSectionPopUp");
    passGate();
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelRaised);
    EXPECT_FALSE(shown("RhymesMode/btnMoreRhymes")) << "hidden while the panel is up";
    // Past the same 5 s that apply after a hold, so the panel is down and the button for more
    // rhymes is back.
    h->run(6);
    EXPECT_EQ(panelY(), RhymesModeGameplay::kPanelLowered);
    EXPECT_TRUE(shown("RhymesMode/btnMoreRhymes"));

    player()->OnClickMoreRhymes(find("UICanvas/GamePlay/RhymesMode/btnMoreRhymes"));
    h->run(0.6);
    ASSERT_EQ(top(), "ParentSectionPopUp");
    passGate();
    EXPECT_EQ(top(), "SelectRhymes");
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/SelectRhymes")));
    EXPECT_FALSE(source()->isPlaying());
}

TEST_F(RhymesPlayer, DraggingTheSliderSeeksAndTheTimesFollow) {
    launch("1");
    play(1);
    engine::Slider* slider =
        find("RhymesMode/bottomPanel/ProgressBarParent/Slider")->getComponent<engine::Slider>();
    const std::string total = find("RhymesMode/bottomPanel/ProgressBarParent/totalTimeTxt")
                                  ->getComponent<engine::Text>()
                                  ->text;
    EXPECT_EQ(total, RhymesModeGameplay::timeText(source()->clip()->length()));
    // Pointer down comes first so that the new value counts as a drag; pointer up then lets the
    // times follow playback again.
    player()->onsliderPointerDown();
    slider->setValue(30);
    // The slider's value is in seconds, and the seek happens within setValue: no frame is run
    // before this check.
    EXPECT_NEAR(source()->time(), 30, 0.05);
    player()->onsliderPointerUp();
    h->run(0.15);
    // The clip has played on to about 30.15 s, which still reads 00:30.
    EXPECT_EQ(find("RhymesMode/bottomPanel/ProgressBarParent/CurrentTimeTxt")
                  ->getComponent<engine::Text>()
                  ->text,
              "00:30");
}

TEST_F(RhymesPlayer, AMissingClipIsLoggedOnceAndPlaybackStops) {
    launch("1", {"twinkle_twinkle_little_star:missing"});
    engine::LogCapture log;
    play(1);
    // Room for about fifteen tries at 0.2 s each, so a player that kept retrying would have logged
    // the line again.
    h->run(3);
    const std::string line = "no clip in the rhyme pack twinkle_twinkle_little_star";
    const std::string& text = log.text();
    const std::size_t first = text.find(line);
    // Must stop the test when the line is absent: npos + 1 wraps to 0, and the next search would
    // start from the beginning of the text.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "no retry every 0.2 s";
    EXPECT_TRUE(player()->isStopped());
    EXPECT_TRUE(player()->playBtn->activeSelf());
}

TEST_F(RhymesPlayer, ARhymeDeletedWhilePlayingPlaysOnAndLeavesAtTheRebuild) {
    launch("1,3,5");
    play(3);
    const double before = source()->time();
    library()->deleteRhymesBundle(3);
    h->run(1);
    EXPECT_TRUE(source()->isPlaying()) << "the clip it holds plays on";
    // The time has to move on from where it was; a clip started afresh by the deletion could fall
    // short of it.
    EXPECT_GT(source()->time(), before + 0.5);
    // The library's list is rebuilt before the restart, so the player takes its new list from one
    // without rhyme 3.
    library()->LoadRhymesDetailforPlay();
    player()->restartRhymes();
    h->run(0.2);
    EXPECT_EQ(player()->currentPlayedList.ids, (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(library()->CurrentPlayID, 1) << "the rhyme at its old place plays: 1, not 5";
}

TEST_F(RhymesPlayer, AnEmptyFavouritesListIsTheStoppedState) {
    launch("1,3");
    // Added before the list is opened, so that the favourites view has a row for 3 to tap.
    library()->addFavoriteRhymesinMyList(3);
    ASSERT_TRUE(h->tap("MainScreen/GameplayModes/RhymesMode"));
    h->run(1);
    ASSERT_TRUE(h->tap("SelectRhymes/Panel/btn_FavoriteRhymes"));
    h->run(0.6);
    ASSERT_TRUE(h->tap("FavoriteRhymesContainer/obj_3"));
    h->run(1.3);
    ASSERT_TRUE(player());
    EXPECT_EQ(library()->CurrentPlayRhymesType, "favorite");
    // Removes the sole favourite. Rhymes 1 and 3 are still downloaded, so the empty list below
    // shows that the player does not fall back to them.
    library()->removeFavoriteRhymesfromMyList(3);
    player()->restartRhymes();
    h->run(0.2);
    EXPECT_TRUE(player()->currentPlayedList.ids.empty());
    EXPECT_FALSE(source()->isPlaying());
    EXPECT_TRUE(player()->playBtn->activeSelf());
    EXPECT_FALSE(shown("RhymesMode/bottomPanel/NextBtn"));
    EXPECT_EQ(player()->RhymesName->text, "");
    mixer().clearEvents();
    player()->onPlayBtnClick();
    h->run(0.5);
    EXPECT_TRUE(started().empty()) << "play does nothing without rhymes";
}

}  // namespace
