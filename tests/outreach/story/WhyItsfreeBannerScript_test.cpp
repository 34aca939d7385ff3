/*
 * Drives the story screen through a booted menu: a test sets the device's conditions, opens the
 * screen from the main menu or the options page, taps its controls by path, runs time forward and
 * checks what is shown. Network, story file and video support matter when the screen opens,
 * because they decide whether page 1, the player, is offered. Sharing and closing also depend on
 * the parent's access and the screen stack, which are shared with the rest of the app. The last
 * test checks the progress bar's arithmetic without a screen.
 */
#include "outreach/story/WhyItsfreeBannerScript.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/media/VideoPlayer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "outreach/story/StoryVideoPlayback.h"
#include "tests/outreach/story/StoryScreenRun.h"

namespace {

using storytest::StoryScreenRun;

// Dot 1 stands for the video page and has its own pair of pictures; dots 2 to 5 share the other
// pair.
constexpr const char* kDotOn = "Sprites/Help/PageDot_On";
constexpr const char* kDotOff = "Sprites/Help/PageDot_Off";
constexpr const char* kVideoOn = "Sprites/Outreach/StoryScreens/VideoDot_On";
constexpr const char* kVideoOff = "Sprites/Outreach/StoryScreens/VideoDot_Off";

// The run is built but not booted here, so a test can first put the story file in place or take
// the device offline.
struct StoryScreen : testing::Test {
    StoryScreenRun r;
};

// What a page shows: its number, the arrows' states and the dots' pictures.
void expectPage(StoryScreenRun& r, int page) {
    SCOPED_TRACE("page " + std::to_string(page));
    // A failed ASSERT leaves this helper only; the calling test goes on. It keeps the checks below
    // from using a null story.
    ASSERT_NE(r.story(), nullptr);
    EXPECT_EQ(r.story()->currentPageCount, page);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(r.shown(r.part("ScreenContainer/Screen-" + std::to_string(n))), n == page) << n;
    // Page 2 counts as the first page when the video is not offered, so the previous arrow must be
    // disabled there: with isEnableVideoButton false, page 2 expects alpha 0.4 and no press.
    const bool first = page == 1 || (page == 2 && !r.story()->isEnableVideoButton);
    EXPECT_FLOAT_EQ(r.arrowAlpha("btnPreviousArrow"), first ? 0.4f : 1.0f);
    EXPECT_EQ(r.arrowPressable("btnPreviousArrow"), !first);
    EXPECT_FLOAT_EQ(r.arrowAlpha("btnNextArrow"), page == 5 ? 0.4f : 1.0f);
    EXPECT_EQ(r.arrowPressable("btnNextArrow"), page != 5);
    EXPECT_EQ(r.dotPicture(1), page == 1 ? kVideoOn : kVideoOff);
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(r.dotPicture(n), n == page ? kDotOn : kDotOff) << n;
}

TEST_F(StoryScreen, ArrowsWalkThePagesAndBackToThePlayer) {
    r.boot();
    r.fromMenu();
    ASSERT_EQ(r.top(), "OurStoryScreen");
    expectPage(r, 1);
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
    for (int page = 2; page <= 5; ++page) {
        // arrow() runs 0.85 s after its tap, past the 0.8 s during which input is refused. A
        // shorter wait would lose the next tap and leave the page number behind the loop.
        r.arrow("btnNextArrow");
        expectPage(r, page);
    }
    // The next arrow takes no taps on the last page.
    r.arrow("btnNextArrow");
    expectPage(r, 5);
    for (int page = 4; page >= 1; --page) {
        r.arrow("btnPreviousArrow");
        expectPage(r, page);
    }
    // Back on page 1 the video is offered again from its start.
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
    EXPECT_TRUE(r.shown(r.player("btn_Motivations")));
    EXPECT_FALSE(r.shown(r.player("btn_Replay")));
}

TEST_F(StoryScreen, APageChangeHoldsTheGateLongerThanItsSlide) {
    r.boot();
    r.fromMenu();
    r.tap(r.part("btnNextArrow"));
    r.run(0.5);
    // Mid-slide both pages show and a second press does nothing.
    EXPECT_TRUE(r.shown(r.part("ScreenContainer/Screen-1")));
    EXPECT_TRUE(r.shown(r.part("ScreenContainer/Screen-2")));
    EXPECT_FALSE(InputController::canInput());
    // This reaches 0.7 s after the tap: the 0.6 s slide is over and the page number has changed,
    // yet input is still closed. The next step reaches 0.85 s, past the 0.8 s hold.
    r.run(0.2);
    EXPECT_EQ(r.story()->currentPageCount, 2);
    EXPECT_FALSE(InputController::canInput());
    r.run(0.15);
    EXPECT_TRUE(InputController::canInput());
}

TEST_F(StoryScreen, OnAKeyboardTheFocusStaysOnTheNextArrowFromPageToPage) {
    r.bootKeyboard();
    r.fromMenu();
    r.run(0.8);  // the first control is selected 0.7 s after the screen shows
    for (int page = 2; page <= 3; ++page) {
        // Nothing moves the focus between the two presses, so the second one turns the page only
        // if the next arrow is still selected after the first change.
        r.key(engine::KeyCode::Return);
        r.run(0.85);
        EXPECT_EQ(r.story()->currentPageCount, page);
    }
}

TEST_F(StoryScreen, WithoutVideoTheScreenStartsOnPageTwo) {
    r.boot();
    // Set after the start, which reads it from the system version.
    ASSERT_TRUE(r.store.prefs->setInt("IsDeviceSupportVideo", 0));
    r.fromMenu();
    EXPECT_FALSE(r.story()->isEnableVideoButton);
    EXPECT_FALSE(r.shown(r.part("dotContainer/dot-1")));
    expectPage(r, 2);
}

TEST_F(StoryScreen, OfflineWithoutTheFileTheVideoPageIsLeftOutUnlessAnOpenerOffersIt) {
    r.offline();
    r.boot();
    r.fromMenu();
    EXPECT_FALSE(r.story()->isEnableVideoButton);
    expectPage(r, 2);
    // With the story file on the device the page is offered offline too.
    StoryScreenRun again;
    again.offline();
    again.storyOnDevice();
    again.boot();
    again.fromMenu();
    EXPECT_TRUE(again.story()->isEnableVideoButton);
    expectPage(again, 1);
}

TEST_F(StoryScreen, SeeingTheStoryUsesUpTheFifthLaunchHint) {
    r.boot();
    ASSERT_EQ(r.pref("AppLaunchCountForOurHelpStory"), 0);
    r.fromMenu();
    EXPECT_EQ(r.pref("AppLaunchCountForOurHelpStory"), 1);
}

// ---- share and close ----

TEST_F(StoryScreen, FromTheMenuShareAsksTheGateFirst) {
    r.boot();
    r.fromMenu();
    r.tap(r.part("btnShare"));
    r.run(0.25);
    EXPECT_NE(r.top(), "ParentSectionPopUp");
    // The two waits bracket the delay before the gate appears: not yet there at 0.25 s, on top by
    // 0.35 s.
    r.run(0.1);
    ASSERT_EQ(r.top(), "ParentSectionPopUp");
    // canvasOrder gives -1 for an object without a canvas, so 11 also proves that the popup has
    // one.
    EXPECT_EQ(r.canvasOrder(StackManager::Instance()->PeekScreen()), 11);
    EXPECT_EQ(r.ui()->NextOpen_ParentShareScreen,
              GameUIController::NEXTOPEN_PARENTSHARESCREEN::OurStoryHelp);
    // Reaching the gate must neither send a share request nor grant access; both stay as they were
    // until a parent passes it.
    EXPECT_TRUE(r.sheet->requests.empty());
    EXPECT_FALSE(AdultAccess::allowsOutsideAction());
}

TEST_F(StoryScreen, FromTheOptionsPageShareGoesOutAtOnce) {
    r.boot();
    ASSERT_NE(r.fromOptions(), nullptr);
    // Both conditions matter: the flag says where the screen came from, and the access covers this
    // screen. The flag alone is not enough, as the next test shows.
    ASSERT_TRUE(r.story()->isComeFromSetting);
    ASSERT_TRUE(AdultAccess::covers(r.screen()));
    r.tap(r.part("btnShare"));
    ASSERT_EQ(r.sheet->requests.size(), 1u);
    EXPECT_EQ(r.sheet->requests[0].mimeType, "image/png");
    r.run(1);
    // After a further second the story screen is still on top, so no gate followed the share late.
    EXPECT_EQ(r.top(), r.screen()->name());
}

TEST_F(StoryScreen, TheOptionsPageFlagWithoutAParentsAccessStillAsksTheGate) {
    r.boot();
    r.fromMenu();
    // The flag is forced by hand on a screen opened from the main menu, where no parent has passed
    // the gate.
    r.story()->isComeFromSetting = true;
    r.tap(r.part("btnShare"));
    r.run(0.35);
    EXPECT_EQ(r.top(), "ParentSectionPopUp");
    EXPECT_TRUE(r.sheet->requests.empty());
}

TEST_F(StoryScreen, ClosingReturnsWhereTheScreenCameFrom) {
    struct Case {
        const char* name;
        std::function<WhyItsfreeBannerScript*(StoryScreenRun&)> open;
        const char* after;
    };
    const Case cases[] = {
        {"main menu", [](StoryScreenRun& s) { return s.fromMenu(); }, "MainScreen"},
        {"options page", [](StoryScreenRun& s) { return s.fromOptions(); }, "Setting_Panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh run, so the stack and the access left by one opener cannot affect
        // the other.
        StoryScreenRun s;
        s.boot();
        ASSERT_NE(c.open(s), nullptr);
        s.tap(s.part("btnClose"));
        s.run(0.25);
        EXPECT_NE(s.story(), nullptr);  // the close waits 0.3 s for its bounce
        s.run(1.0);
        EXPECT_EQ(s.story(), nullptr);
        EXPECT_EQ(s.top(), c.after);
        // The panel came back with the parent's access, so it stays open.
        if (std::string(c.after) == "Setting_Panel") {
            EXPECT_TRUE(AdultAccess::covers(StackManager::Instance()->PeekScreen()));
        }
        // The panel may come back only together with its access; reopening it without would leave
        // this message in the log.
        EXPECT_FALSE(s.logSays("opened without the parental gate"));
    }
}

TEST_F(StoryScreen, TheBackKeyFromTheOptionsPageAlsoBringsThePanelBack) {
    r.boot();
    ASSERT_NE(r.fromOptions(), nullptr);
    r.pressBack();
    r.run(0.6);
    EXPECT_EQ(r.top(), "Setting_Panel");
    EXPECT_TRUE(AdultAccess::covers(StackManager::Instance()->PeekScreen()));
}

TEST_F(StoryScreen, NothingOnTheScreensOpensAnOutsideLink) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    // Every control a child can reach on every page, the share and close buttons aside.
    std::function<void(engine::Object*)> pressAll = [&](engine::Object* o) {
        // Hidden branches are skipped whole, since a child cannot reach them. The walk presses a
        // control before its children, so it also meets children that the press has just shown.
        if (!o->activeInHierarchy()) return;
        const std::string& name = o->name();
        // These are left out because closing or turning the page would pull the screen away from
        // under the walk, and sharing has its own tests. The loop below turns the pages itself.
        if (name == "btnShare" || name == "btnClose" || name == "btnNextArrow" ||
            name == "btnPreviousArrow")
            return;
        if (auto* button = o->getComponent<engine::Button>(); button && button->interactable()) {
            (void)engine::EventSystem::ensure(r.e).tapObject(o);
            // Gives a delayed reaction to the press time to happen before the next control is
            // tried.
            r.run(0.6);
        }
        for (engine::Object* child : o->children()) pressAll(child);
    };
    for (int page = 1; page <= 5; ++page) {
        pressAll(r.part("ScreenContainer/Screen-" + std::to_string(page)));
        if (page < 5) r.arrow("btnNextArrow");
    }
    EXPECT_TRUE(r.links->opened.empty());
    // With a start position of 0, rfind can match only at the beginning: a line starting with
    // "outside:" gives 0 and fails, while one that has it further on gives npos.
    for (const std::string& line : r.traced)
        EXPECT_EQ(line.rfind("outside:", 0), std::string::npos) << line;
    EXPECT_TRUE(r.sheet->requests.empty());
}

// ---- the player on page 1 ----

TEST_F(StoryScreen, PlayPlaysTheStoryFileAndAPageChangeStopsIt) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    // Sets a known value before playing, so that the check after the page change can tell a
    // restored timeout from one left at NeverSleep.
    r.display->setSleepTimeout(engine::Screen::SystemSetting);
    r.tap(r.player("btn_Play"));
    r.run(0.3);
    // The pointer is kept across the page change, so the later check asks the same player whether
    // it has stopped.
    engine::VideoPlayer* video = r.story()->thisVideoplayer.get();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_TRUE(r.story()->isPlayingVideo);
    EXPECT_FALSE(r.shown(r.player("btn_Play")));
    EXPECT_FALSE(r.shown(r.player("btn_Motivations")));
    EXPECT_TRUE(r.shown(r.player("btn_AllScreen")));
    // The menu music gives way to the story's sound, and the screen stays awake.
    EXPECT_FALSE(AudioManager::Instance()->MusicStatus);
    EXPECT_EQ(r.display->sleepTimeout(), engine::Screen::NeverSleep);
    r.run(0.3);
    r.arrow("btnNextArrow");
    EXPECT_TRUE(AudioManager::Instance()->MusicStatus);
    EXPECT_EQ(r.display->sleepTimeout(), engine::Screen::SystemSetting);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_FALSE(r.story()->isPlayingVideo);
    EXPECT_FALSE(r.shown(r.player("btn_AllScreen")));
}

TEST_F(StoryScreen, TheEndOfTheClipOffersReplay) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    r.tap(r.player("btn_Play"));
    // The clip lasts 3 s, so 3.5 s leaves room for the start of playback and for the end to be
    // handled.
    r.run(3.5);
    EXPECT_TRUE(r.shown(r.player("btn_Replay")));
    EXPECT_FALSE(r.shown(r.player("btn_AllScreen")));
    EXPECT_FLOAT_EQ(r.story()->FillBar->fillAmount(), 1.0f);
}

TEST_F(StoryScreen, ATapOnThePlayingVideoShowsPauseForThreeSeconds) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    r.tap(r.player("btn_Play"));
    r.run(0.6);
    r.tap(r.player("btn_AllScreen"));
    EXPECT_TRUE(r.shown(r.player("btn_Pause")));
    // Half a second is well inside the three seconds that the pause button stays up, so the tap
    // still finds it.
    r.run(0.5);
    r.tap(r.player("btn_Pause"));
    EXPECT_FALSE(r.story()->thisVideoplayer->isPlaying());
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
}

TEST_F(StoryScreen, LosingFocusPausesAndRegainingItDoesNotResume) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    r.tap(r.player("btn_Play"));
    r.run(0.5);
    r.e.notifyFocus(false);
    // One frame is run after the focus is lost, before the pause is checked.
    r.frame();
    EXPECT_TRUE(r.story()->isGamePause);
    EXPECT_FALSE(r.story()->thisVideoplayer->isPlaying());
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
    r.e.notifyFocus(true);
    r.run(0.5);
    EXPECT_FALSE(r.story()->isGamePause);
    EXPECT_FALSE(r.story()->thisVideoplayer->isPlaying());
}

TEST_F(StoryScreen, OfflineWithoutTheFilePlayOpensTheConnectionNoticeOverTheScreen) {
    r.boot();
    r.fromMenu();  // online at the opening: the video page is offered
    // The order matters: going offline before the opening would start the screen on page 2, with
    // no play button to press.
    r.offline();
    r.tap(r.player("btn_Play"));
    ASSERT_EQ(r.top(), "NoInternetConnectionErrorPopup");
    EXPECT_EQ(r.canvasOrder(StackManager::Instance()->PeekScreen()), 11);
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
}

TEST_F(StoryScreen, AFailedFetchOffersPlayAgainUnderTheConnectionNotice) {
    r.boot();  // no delivery service here: every fetch fails
    r.fromMenu();
    ASSERT_EQ(r.story()->currentPageCount, 1);
    r.tap(r.player("btn_Play"));
    r.run(0.3);
    ASSERT_EQ(r.top(), "NoInternetConnectionErrorPopup");
    EXPECT_EQ(r.canvasOrder(StackManager::Instance()->PeekScreen()), 11);
    EXPECT_FALSE(r.shown(r.player("btn_Download")));
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
    EXPECT_TRUE(r.shown(r.player("btn_Motivations")));
    // The fetcher takes the next press again.
    EXPECT_FALSE(OurStoryDownloadController::Instance()->IsCalledFromDownload);
}

TEST_F(StoryScreen, AFetchTheAppStartedByItselfNeitherPlaysNorComplains) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    // The event is raised without a press on play. The file is on the device, so a success could
    // start playback; only the missing request prevents it. A failure must likewise open no
    // notice.
    for (bool ok : {true, false}) {
        OurStoryDownloadController::OnVideoDownloadCompleted->raise(ok);
        r.run(0.5);
        EXPECT_EQ(r.top(), "OurStoryScreen") << ok;
        EXPECT_FALSE(r.story()->thisVideoplayer->isPlaying()) << ok;
        EXPECT_TRUE(r.shown(r.player("btn_Play"))) << ok;
    }
}

TEST_F(StoryScreen, DownloadProgressShowsAWholePercentage) {
    r.boot();
    r.fromMenu();
    struct Case {
        float progress;
        const char* text;
    };
    // The first two values fall exactly on a half and show that ties go to the even number: 12.5
    // becomes 12 and 37.5 becomes 38. Rounding halves up would give 13%, and cutting off would
    // give 37%.
    for (const Case& c : {Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{1.0f, "100%"}}) {
        r.story()->OnVideoDownloadProcessEvent(c.progress);
        auto* text = r.player("btn_Download/Bar_Text")->getComponent<engine::Text>();
        EXPECT_EQ(text->text, c.text) << c.progress;
    }
}

TEST_F(StoryScreen, AFetchThatEndsUnderAnotherScreenOffersPlayInsteadOfPlaying) {
    r.storyOnDevice();
    r.boot();
    r.fromMenu();
    // Showing the download button by hand puts the player in the state of a running fetch. The
    // handler is then called directly, with the notice already on top.
    r.story()->btn_Download->setActive(true);
    StackManager::Instance()->SpawnUIScreen("NoInternetConnectionErrorPopup");
    r.story()->OnVideoDownloadCompletedEvent(true);
    r.run(0.5);
    EXPECT_FALSE(r.story()->thisVideoplayer->isPlaying());
    EXPECT_TRUE(r.shown(r.player("btn_Play")));
    EXPECT_FALSE(r.shown(r.player("btn_Download")));
}

TEST(StoryVideoPlayback, FillFollowsTheClipsLength) {
    EXPECT_DOUBLE_EQ(storyvideo::fill(60, 120), 0.5);
    EXPECT_DOUBLE_EQ(storyvideo::fill(20, 40), 0.5);
    EXPECT_DOUBLE_EQ(storyvideo::fill(5, 0), 0.0);  // length not known yet
    EXPECT_DOUBLE_EQ(storyvideo::fill(45, 40), 1.0);
}

}  // namespace
