/*
 * Opens the download-complete popup over different screen stacks and checks which screen is on top
 * after each of its buttons. Where Play Now leads depends on the next-screen value held by the UI
 * controller, so tests set that value before the popup opens. A frame is run after each press
 * before the stack is read.
 */
#include "content/popups/DownloadCompletePopup.h"

#include <gtest/gtest.h>

#include "shell/GameUIController.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::PopupRun;
using Next = GameUIController::NEXTSCREEN_FROMPARENTSECTION;

namespace {

struct CompleteRun : PopupRun {
    DownloadCompletePopup* popup = nullptr;
    // Builds the stack from the bottom up: settings panel, download screen, popup. It returns void
    // because gtest's fatal assertions need that in a helper.
    void openOverDownloadScreen(Next next) {
        boot();
        ui()->nextScreen_fromParentSection = next;
        open(kSettingPanel);
        open(kDownloadScreen);
        popup = openPopup<DownloadCompletePopup>("DownloadCompletedPopup");
        ASSERT_NE(popup, nullptr);
    }
};

TEST(DownloadCompletePopup, PlayNowAfterAPictureDownloadOpensThePicturePicker) {
    CompleteRun m;
    m.openOverDownloadScreen(Next::Images);
    m.popup->onOK();
    m.frame();
    EXPECT_EQ(m.top(), "Select Category");
    // Panel, download screen and popup are all gone; the menu and the picker remain.
    EXPECT_EQ(m.depth(), 2);
    EXPECT_EQ(m.ui()->gameModeName, "PictureMode");
}

TEST(DownloadCompletePopup, PlayNowForOtherContentClosesThePopupAndTheDownloadScreen) {
    CompleteRun m;
    m.openOverDownloadScreen(Next::SettingScreen);
    m.popup->onOK();
    m.frame();
    EXPECT_EQ(m.top(), PopupRun::kSettingPanel);
}

TEST(DownloadCompletePopup, MoreDownloadsKeepsTheDownloadScreenAndDropsAProgressPopup) {
    // The result must be the same with and without a progress popup below, so closing has to
    // remove one extra layer in the second round but not the download screen in the first.
    for (bool progressUnder : {false, true}) {
        SCOPED_TRACE(progressUnder ? "over a progress popup" : "alone");
        PopupRun m;
        m.boot();
        m.open(PopupRun::kDownloadScreen);
        if (progressUnder) m.open("DownloadProcessDisplayPopup");
        auto* popup = m.openPopup<DownloadCompletePopup>("DownloadCompletedPopup");
        ASSERT_NE(popup, nullptr);
        popup->OnClose();
        m.frame();
        EXPECT_EQ(m.top(), PopupRun::kDownloadScreen);
    }
}

TEST(DownloadCompletePopup, WithEveryPackOnTheDeviceOnlyPlayNowShowsAtZeroThirty) {
    PopupRun m;
    m.boot();
    auto* popup = m.openPopup<DownloadCompletePopup>("DownloadCompletedPopup");
    ASSERT_NE(popup, nullptr);
    popup->DisableMoreDownloadOptions();
    engine::Object* more = m.find("UICanvas/DownloadCompletedPopup/Main_Content/btn_MoreDownload");
    engine::Object* play = m.find("UICanvas/DownloadCompletedPopup/Main_Content/btn_PlayNow");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->activeSelf());
    EXPECT_TRUE(play->activeSelf());
    // With its neighbour hidden, the remaining button moves to the horizontal middle.
    EXPECT_EQ(play->transform().anchoredPosition.x, 0);
    EXPECT_EQ(play->transform().anchoredPosition.y, 30);
}

}  // namespace
