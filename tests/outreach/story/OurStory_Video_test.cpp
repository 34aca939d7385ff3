/*
 * Plays the story video on a simulated stage and checks the controls, the download bar, sharing
 * and what happens on closing. PlayerRun adds a share sheet, a screen and a pack store to the
 * settings-panel fixture, then boots; tests reach the player through the options page or over the
 * first-run help. Clips are small text files that state a length, and the clock moves only when a
 * test runs it, so positions in the clip can be hit to a fraction of a second. Each test, and each
 * row of a table, builds its own run, so prefs and files do not carry over.
 */
#include "outreach/story/OurStory_Video.h"

#include <gtest/gtest.h>

#include "engine/delivery/PackDelivery.h"
#include "engine/delivery/PackManifest.h"
#include "engine/media/VideoPlayer.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "outreach/NativeReview_Manager.h"
#include "outreach/OutreachTypes.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "tests/parents/PanelRun.h"

namespace {

using Tab = Setting_Panel_New::ScreenList;

// The main stage with the settings panel on its options page, as a parent reaches it, and a
// story file on the device unless a test says otherwise: a stand-in clip of `seconds`. The
// store holds the story pack when asked; it comes down slowly (about 4 s).
struct PlayerRun : paneltest::PanelRun {
    // The engine's services hold these same objects, so a test can read the share requests and the
    // sleep time-out straight from the fixture.
    std::shared_ptr<engine::FakeShareSheet> sheet = std::make_shared<engine::FakeShareSheet>();
    std::shared_ptr<engine::PackDelivery> delivery;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>();

    explicit PlayerRun(double seconds = 120, bool withFile = true, bool packInStore = false,
                       bool keyboard = false) {
        // Settings, services and files are all set up before the boot at the end of the
        // constructor, so the stage finds them from its first frame.
        registerOutreachSettings(*store.config);
        e.services().set<engine::ShareSheet>(sheet);
        e.services().set(screen);
        delivery = std::make_shared<engine::PackDelivery>(
            home.path() / "store", home.path() / "data" / "packs", *reachability);
        // The pack's video is a little over 40,000 bytes, which at 10,000 a second gives the 4 s
        // or so of transfer.
        delivery->setBandwidth(10'000);
        e.services().set(delivery);
        // The delivery moves on only when advance() is called. Unscaled time is passed, so a
        // changed time scale would not slow or stop a download.
        e.addFrameHook(engine::FramePhase::Outside,
                       [this] { delivery->advance(e.clock().unscaledDeltaTime()); });
        if (packInStore) {
            // The tag alone makes a 40 s clip; the 40,000 spaces after it only add size so that
            // the transfer takes time.
            EXPECT_TRUE(engine::PackManifest::writeFolder(
                            home.path() / "store" / OurStoryDownloadController::kPack,
                            {{OurStoryDownloadController::kPack, engine::AssetType::Bytes,
                              "<video length=\"40\"/>" + std::string(40'000, ' '),
                              "tarnwickeducation.mp4"}})
                            .ok());
        }
        if (withFile) {
            store.writeRaw("OurStory.mp4", "<video length=\"" + std::to_string(seconds) + "\"/>");
        }
        if (keyboard)
            bootKeyboard();
        else
            boot();
    }
    // From the options page's story button: the panel gives way to the player.
    OurStory_Video* openFromPanel() {
        open(Tab::Settings);
        run(1);
        tap("btn_StoryVideo");
        run(0.6);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. If the player did not open, the test goes on and gets a null pointer.
        EXPECT_EQ(top(), "OurStory_Video");
        return player();
    }
    // Looked up afresh on each call, so it gives null when no player is found and no old pointer
    // is kept.
    OurStory_Video* player() {
        engine::Object* o = named("OurStory_Video");
        return o ? o->getComponent<OurStory_Video>() : nullptr;
    }
    engine::Object* control(const std::string& name) {
        engine::Object* o = named("OurStory_Video");
        return o ? o->find("MainPanel/" + name) : nullptr;
    }
    // Reads the control's own active flag, without regard to its parents. A missing control counts
    // as not shown.
    bool shown(const std::string& name) {
        engine::Object* o = control(name);
        return o && o->activeSelf();
    }
    // Taps and then waits, so the next press is accepted. Tests that check the state at the very
    // moment of a press use tap() instead.
    void press(const std::string& name) {
        tap(control(name));
        run(0.6);  // past the handler's gate
    }
    // This and video() use the player without a null check, so call them only while it is open.
    float fill() { return player()->FillBar->fillAmount(); }
    engine::VideoPlayer* video() { return player()->thisVideoplayer.get(); }
};

// The options page opens the player when the story is on the device or can be fetched.
TEST(OurStoryVideo, TheOptionsPageOpensThePlayerWhenTheStoryIsOnTheDeviceOrOnline) {
    struct Case {
        bool file;
        bool online;
        const char* top;
    };
    for (const Case c : {Case{true, false, "OurStory_Video"}, Case{false, true, "OurStory_Video"},
                         Case{false, false, "NoInternetConnectionErrorPopup"}}) {
        SCOPED_TRACE(std::string(c.file ? "file" : "no file") + (c.online ? ", online" : ""));
        PlayerRun r(120, c.file);
        // Cut after the boot but before the panel opens, so the press on the story button already
        // finds no connection.
        if (!c.online) r.reachability->state = engine::NetworkReachability::NotReachable;
        r.open(Tab::Settings);
        r.run(1);
        r.tap("btn_StoryVideo");
        r.run(0.6);
        EXPECT_EQ(r.top(), c.top);
    }
}

TEST(OurStoryVideo, TheFillFollowsTheClipsLengthAndReplayShowsNearTheEnd) {
    PlayerRun r(120);
    OurStory_Video* p = r.openFromPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(r.shown("btn_Play"));
    EXPECT_TRUE(r.shown("btn_Motivations"));
    // Starts from a value other than NeverSleep, so that both the change on play and the return
    // after the clip can be seen.
    r.screen->setSleepTimeout(engine::Screen::SystemSetting);
    r.press("btn_Play");
    EXPECT_TRUE(p->isPlayingVideo);
    EXPECT_TRUE(r.shown("btn_AllScreen"));
    EXPECT_FALSE(r.shown("btn_Motivations"));
    EXPECT_TRUE(r.saw("video: OurStory.mp4"));
    // While the story plays the menu music is off and the screen never sleeps.
    EXPECT_FALSE(AudioManager::Instance()->MusicStatus);
    EXPECT_EQ(r.screen->sleepTimeout(), engine::Screen::NeverSleep);
    // The moment at which the clip stood at 0. If it is now 10.0 and the clip is at 0.5, the start
    // is 9.5, and running to 69.5 puts the clip at 60 s however long the press took.
    const double started = r.now() - r.video()->time();
    r.runTo(started + 60);
    EXPECT_NEAR(r.fill(), 0.5, 0.01) << "a 120 s clip is half way at 60 s";
    // At 119.6 s there is 0.4 s left, still above the 0.3 s limit; at 119.85 s only 0.15 s is
    // left.
    r.runTo(started + 119.6);
    EXPECT_FALSE(r.shown("btn_Replay"));
    r.runTo(started + 119.85);
    EXPECT_TRUE(r.shown("btn_Replay")) << "less than 0.3 s left";
    // The plain ratio would be 119.85 / 120, about 0.999, which this comparison rejects: the bar
    // must be set to full when replay appears.
    EXPECT_FLOAT_EQ(r.fill(), 1.0f);
    EXPECT_FALSE(r.shown("btn_AllScreen"));
    r.run(1);
    EXPECT_FALSE(p->isPlayingVideo);
    EXPECT_EQ(r.screen->sleepTimeout(), engine::Screen::SystemSetting);
    // Replay plays from the start again.
    r.press("btn_Replay");
    EXPECT_TRUE(p->isPlayingVideo);
    EXPECT_FALSE(r.shown("btn_Replay"));
    // The press waits 0.6 s, so a clip that went back to the start is still under 1 s.
    EXPECT_LT(r.video()->time(), 1.0);
}

TEST(OurStoryVideo, ATapShowsPauseForThreeSecondsAndPauseStops) {
    PlayerRun r;
    OurStory_Video* p = r.openFromPanel();
    r.press("btn_Play");
    r.tap(r.control("btn_AllScreen"));
    EXPECT_TRUE(r.shown("btn_Pause"));
    // Checks at 2.9 s and 3.1 s enclose the three seconds that pause stays up.
    r.run(2.9);
    EXPECT_TRUE(r.shown("btn_Pause"));
    r.run(0.2);
    EXPECT_FALSE(r.shown("btn_Pause"));
    // Pause has gone by now, so it is called up again. The 0.6 s wait lets the next press through
    // and still ends well inside the three seconds.
    r.tap(r.control("btn_AllScreen"));
    r.run(0.6);
    r.press("btn_Pause");
    EXPECT_FALSE(p->isPlayingVideo);
    EXPECT_TRUE(r.video()->isPaused());
    EXPECT_TRUE(r.shown("btn_Play"));
    EXPECT_TRUE(r.shown("btn_Motivations"));
    const double at = r.video()->time();
    r.run(2);
    // Compared exactly, because a paused clip must not move at all during the 2 s.
    EXPECT_DOUBLE_EQ(r.video()->time(), at);
    r.press("btn_Play");
    EXPECT_TRUE(p->isPlayingVideo);
    // The clip was paused a little over 4 s in. Had play started it again from 0, it would stand
    // near 0.6 s here, so this tells resuming from restarting.
    EXPECT_GT(r.video()->time(), at);
}

// Losing the focus or pausing the app pauses the story; coming back leaves it paused.
TEST(OurStoryVideo, FocusLossPausesAndFocusBackDoesNotResume) {
    for (bool byPause : {false, true}) {
        SCOPED_TRACE(byPause ? "app paused" : "focus lost");
        PlayerRun r;
        OurStory_Video* p = r.openFromPanel();
        r.press("btn_Play");
        if (byPause)
            r.e.stage().broadcastPause(true);
        else
            r.e.stage().broadcastFocus(false);
        // The flag is up only while the app is away. It drops again on return, but the clip must
        // stay paused until someone presses play.
        EXPECT_TRUE(p->isGamePause);
        EXPECT_FALSE(p->isPlayingVideo);
        EXPECT_TRUE(r.shown("btn_Play"));
        EXPECT_FALSE(r.shown("btn_Pause"));
        if (byPause)
            r.e.stage().broadcastPause(false);
        else
            r.e.stage().broadcastFocus(true);
        // Gives a wrongly resumed clip a second in which to show itself.
        r.run(1);
        EXPECT_FALSE(p->isGamePause);
        EXPECT_TRUE(r.video()->isPaused());
    }
}

// Closing after 30 s of a parent's viewing arms the pending review and shows it 0.7 s later;
// 29.9 s changes nothing.
TEST(OurStoryVideo, ThirtySecondsOfViewingArmTheReviewOnClosing) {
    struct Case {
        double seconds;
        bool armed;
    };
    for (const Case c : {Case{29.9, false}, Case{30.2, true}}) {
        SCOPED_TRACE(c.seconds);
        PlayerRun r;
        // At 1 the review is still waiting for a viewing; a close that arms it moves the value to
        // 2, and a shorter viewing must leave it at 1.
        ASSERT_TRUE(r.store.prefs->setInt("IsDisplayNativeReviewAfterOurstory", 1));
        OurStory_Video* p = r.openFromPanel();
        r.press("btn_Play");
        // Counts from the clip's own start, since the 0.6 s inside press() alone would otherwise
        // push 29.9 s past the 30 s limit.
        const double started = r.now() - r.video()->time();
        r.runTo(started + c.seconds);
        ASSERT_NE(p, nullptr);
        r.tap(r.control("btn_Close"));
        // Read straight after the tap: the prefs must be written by the close itself and not by
        // the delayed call that shows the review.
        EXPECT_EQ(r.pref("ShouldShowNativeReview"), c.armed ? 1 : 0);
        EXPECT_EQ(r.pref("IsDisplayNativeReviewAfterOurstory"), c.armed ? 2 : 1);
        EXPECT_EQ(r.logSays("Video Disable"), c.armed);
        NativeReview_Manager* review = NativeReview_Manager::cached();
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->isInvoking("DisplayReviewConditions"), c.armed);
        // Just past the 0.7 s delay, so the pending call has run and must not have scheduled
        // itself again.
        r.run(0.75);
        EXPECT_FALSE(review->isInvoking("DisplayReviewConditions"));
    }
}

// Closing by its button or by the back key, the player reopens the panel on Home and gives
// back the sleep time-out it found (the windowed app keeps the screen awake from its start).
TEST(OurStoryVideo, ClosingReopensThePanelOnHomeWithTheParentsAccess) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        PlayerRun r;
        // The two rows begin with different values, so a player that put back a fixed time-out
        // would fail one of them.
        const int before = backKey ? engine::Screen::NeverSleep : engine::Screen::SystemSetting;
        r.screen->setSleepTimeout(before);
        r.openFromPanel();
        r.press("btn_Play");
        if (backKey)
            r.pressBack();
        else
            r.tap(r.control("btn_Close"));
        r.run(0.2);
        EXPECT_TRUE(AudioManager::Instance()->MusicStatus) << "the child's music is back";
        EXPECT_EQ(r.screen->sleepTimeout(), before);
        EXPECT_EQ(r.top(), "Setting_Panel");
        ASSERT_NE(r.panel(), nullptr);
        // The reopened panel is a new one, so it must have been given the adult access again;
        // having had it before the video is not enough.
        EXPECT_TRUE(AdultAccess::covers(r.panel()->object()));
        EXPECT_EQ(r.panel()->currentActiveScreen, Tab::Home);
        r.run(2);
        EXPECT_EQ(r.top(), "Setting_Panel") << "a covered panel stays";
        EXPECT_EQ(r.ui()->nextScreen_fromParentSection,
                  GameUIController::NEXTSCREEN_FROMPARENTSECTION::SettingScreen);
    }
}

// The share: a parent's player shares at once with the video; the one that the first-run help
// opened asks the gate first, arms no review and closes back to the help.
TEST(OurStoryVideo, SharingAndClosingFollowWhoOpenedThePlayer) {
    for (bool fromHelp : {false, true}) {
        SCOPED_TRACE(fromHelp ? "first-run help" : "options page");
        PlayerRun r;
        ASSERT_TRUE(r.store.prefs->setInt("IsDisplayNativeReviewAfterOurstory", 1));
        OurStory_Video* p = nullptr;
        if (fromHelp) {
            // The help popup goes on the stack first and the player over it, so closing the player
            // has the help to return to.
            ASSERT_NE(StackManager::Instance()->SpawnUIScreen("changeLanguageInitialHelpPopup"),
                      nullptr);
            r.run(1);
            ASSERT_NE(StackManager::Instance()->SpawnUIScreen("OurStory_Video"), nullptr);
            r.run(0.6);
            p = r.player();
        } else {
            p = r.openFromPanel();
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->openedByHelp(), fromHelp);
        r.press("btn_Play");
        // Longer than the 30 s that arm the review, so in the help row a missing review comes from
        // who opened the player and not from too short a viewing.
        r.run(31);
        r.tap(r.control("btn_Share"));
        // Used only as the failure message further down, to show what was on top right after the
        // press.
        const std::string topAfterShare = r.top();
        EXPECT_TRUE(r.video()->isPaused());
        EXPECT_TRUE(r.shown("btn_Play"));
        r.run(0.4);
        if (fromHelp) {
            EXPECT_TRUE(r.sheet->requests.empty()) << "no share before the gate";
            EXPECT_EQ(r.top(), "ParentSectionPopUp") << topAfterShare;
            EXPECT_EQ(r.ui()->NextOpen_ParentShareScreen,
                      GameUIController::NEXTOPEN_PARENTSHARESCREEN::OurStoryHelp);
            r.run(0.6);
            // Leaving the parents' gate by its close button must bring back the player, still
            // open, with nothing shared.
            r.tap("ParentSectionPopUp/Panel/Btn_Close");
            r.run(1);
        } else {
            ASSERT_EQ(r.sheet->requests.size(), 1u);
            EXPECT_EQ(r.sheet->requests[0].mimeType, "video/mp4");
            EXPECT_EQ(r.sheet->requests[0].filePath, (r.home.path() / "data" / "OurStory.mp4"));
        }
        ASSERT_EQ(r.top(), "OurStory_Video");
        r.run(0.2);
        r.tap(r.control("btn_Close"));
        r.run(1.5);
        EXPECT_EQ(r.top(), fromHelp ? "changeLanguageInitialHelpPopup" : "Setting_Panel");
        EXPECT_EQ(r.pref("ShouldShowNativeReview"), fromHelp ? 0 : 1);
    }
}

TEST(OurStoryVideo, TheDownloadBarShowsTheProgressRoundedHalfToEven) {
    struct Case {
        float progress;
        const char* shown;
    };
    // The halves decide the rule: 12.5 goes down to 12 and 37.5 up to 38, both to the even number,
    // where rounding half up would give 13 for the first. 99.4 stays at 99, so 100% is not shown
    // early.
    const Case cases[] = {{0.0f, "0%"},  {0.125f, "12%"}, {0.375f, "38%"},
                          {0.5f, "50%"}, {0.994f, "99%"}, {1.0f, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(OurStory_Video::percentText(c.progress), c.shown);
    PlayerRun r(120, false);
    OurStory_Video* p = r.openFromPanel();
    // Called directly with a value, so the bar can be checked without a running fetch.
    p->OnVideoDownloadProcessEvent(0.375f);
    engine::Object* bar = r.control("btn_Download");
    EXPECT_EQ(bar->find("Bar_Text")->getComponent<engine::Text>()->text, "38%");
    // The fill takes the raw 0.375; only the text is rounded.
    EXPECT_FLOAT_EQ(bar->find("Bar_Progess")->getComponent<engine::Image>()->fillAmount(), 0.375f);
}

// The end of a fetch: the story starts when the player is on top, else play waits for it; a
// failure offers play again with the no-connection popup over the player.
TEST(OurStoryVideo, AFetchEndStartsTheStoryOnlyWhenThePlayerIsOnTop) {
    enum class End { OnTop, UnderPopup, Failed };
    for (End end : {End::OnTop, End::UnderPopup, End::Failed}) {
        SCOPED_TRACE(static_cast<int>(end));
        PlayerRun r(120, false);
        OurStory_Video* p = r.openFromPanel();
        if (end == End::UnderPopup) {
            // Another popup now covers the player, so a story started at this point would play
            // behind it.
            ASSERT_NE(StackManager::Instance()->SpawnUIScreen("DownloadingRunning"), nullptr);
        }
        if (end != End::Failed) {
            // Written before the event is raised, because on success the player goes straight on
            // to play this file.
            r.store.writeRaw("OurStory.mp4", "<video length=\"40\"/>");
        }
        // The shared event is raised by hand, so no pack is needed in the store and each ending
        // comes at a known moment.
        OurStoryDownloadController::OnVideoDownloadCompleted->raise(end != End::Failed);
        r.run(0.5);
        EXPECT_FALSE(r.shown("btn_Download"));
        EXPECT_EQ(p->isPlayingVideo, end == End::OnTop);
        EXPECT_EQ(r.shown("btn_Play"), end != End::OnTop);
        if (end == End::Failed) {
            EXPECT_EQ(r.top(), "NoInternetConnectionErrorPopup");
            auto* canvas = StackManager::Instance()->PeekScreen()->getComponent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            // The popup needs this order to be drawn above the player, which would otherwise hide
            // the message.
            EXPECT_EQ(canvas->sortingOrder, 8);
        }
    }
}

TEST(OurStoryVideo, WithoutTheFileOfflinePlayStaysAndOnlineItFetches) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        PlayerRun r(120, false, true);
        r.openFromPanel();
        // Cut only once the player is open: with neither file nor connection the options page
        // would show the error popup and not open it.
        if (!online) r.reachability->state = engine::NetworkReachability::NotReachable;
        // A plain tap, since the swap from play to the download bar must be there at once, before
        // any progress.
        r.tap(r.control("btn_Play"));
        EXPECT_EQ(r.shown("btn_Play"), !online);
        EXPECT_EQ(r.shown("btn_Download"), online);
        if (online) {
            // Marks the fetch as asked for by a play button, unlike the one the controller begins
            // by itself at start.
            EXPECT_TRUE(OurStoryDownloadController::cached()->IsCalledFromDownload);
        } else {
            EXPECT_EQ(r.top(), "NoInternetConnectionErrorPopup");
        }
    }
}

// On keyboard devices the keys alone play, show pause, pause and reach share and close: the
// focus comes back after each press on what stands in place of the pressed control.
TEST(OurStoryVideo, TheKeysAlonePlayPauseAndReachClose) {
    PlayerRun r(120, true, false, true);
    OurStory_Video* p = r.openFromPanel();
    ASSERT_NE(p, nullptr);
    r.run(1.3);
    // Name of the control that has the focus, or an empty string when none has, so a lost focus
    // fails the comparison instead of crashing.
    auto selected = [&r] {
        engine::Object* o = engine::EventSystem::ensure(r.e).currentSelectedGameObject();
        return o ? o->name() : std::string();
    };
    EXPECT_EQ(selected(), "btn_Play");
    r.key(engine::KeyCode::Return);
    r.run(0.6);
    EXPECT_TRUE(p->isPlayingVideo);
    // Play is hidden once the story runs. Without a new focus the next Return would have nothing
    // to press.
    EXPECT_EQ(selected(), "btn_AllScreen") << "the whole picture, whose press shows pause";
    r.key(engine::KeyCode::Return);
    EXPECT_TRUE(r.shown("btn_Pause"));
    EXPECT_EQ(selected(), "btn_Pause");
    // Lets the input gate opened by the last press pass, or the next Return would be ignored.
    r.run(0.6);
    r.key(engine::KeyCode::Return);
    r.run(0.6);
    EXPECT_FALSE(p->isPlayingVideo);
    EXPECT_EQ(selected(), "btn_Play");
    // Two steps to the right lead from play to close; the control passed on the way is not
    // checked.
    r.key(engine::KeyCode::RightArrow);
    r.key(engine::KeyCode::RightArrow);
    EXPECT_EQ(selected(), "btn_Close");
    r.key(engine::KeyCode::Return);
    r.run(1.5);
    EXPECT_EQ(r.top(), "Setting_Panel");
}

TEST(OurStoryVideo, AFileThatDoesNotPlayOffersPlayAgain) {
    PlayerRun r(120, false);
    // The file exists, so play tries it and does not fetch, but its content is no clip. The
    // fixture was told to write none so that this one stands alone.
    r.store.writeRaw("OurStory.mp4", "not a video");
    OurStory_Video* p = r.openFromPanel();
    r.press("btn_Play");
    r.run(0.5);
    EXPECT_FALSE(p->isPlayingVideo);
    EXPECT_TRUE(r.shown("btn_Play"));
    // The whole-picture control belongs to a running story; left active, it could take the press
    // meant for play.
    EXPECT_FALSE(r.shown("btn_AllScreen"));
}

}  // namespace
