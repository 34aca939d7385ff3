/*
 * Checks that the running-download popup reacts to the photo manager's completion event while open
 * and no longer once closed. The event is raised by hand, so no pack is downloaded.
 */
#include "content/popups/DownloadingRunningDisplay.h"

#include <gtest/gtest.h>

#include "tests/content/popups/PopupRun.h"

using popuptest::PopupRun;

namespace {

TEST(DownloadingRunningDisplay, ClosesWithAClickOnASuccessfulPictureDownloadOnly) {
    struct Case {
        bool ok;
        const char* topAfter;
        int clicks;
    };
    // A failure leaves the popup on top and makes no click sound.
    for (const Case c : {Case{true, "Select Category", 1}, Case{false, "DownloadingRunning", 0}}) {
        SCOPED_TRACE(c.ok ? "success" : "failure");
        PopupRun m;
        m.boot();
        m.open("Select Category");
        ASSERT_NE(m.openPopup<DownloadingRunningDisplay>("DownloadingRunning"), nullptr);
        // Opening may not count as a click, so the record is emptied first.
        m.clearSounds();
        PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().raise(5, c.ok);
        m.frame();
        EXPECT_EQ(m.top(), c.topAfter);
        EXPECT_EQ(m.starts("ButtonClick"), c.clicks);
    }
}

TEST(DownloadingRunningDisplay, LeavesTheCompletionEventWhenClosed) {
    PopupRun m;
    m.boot();
    m.open("Select Category");
    auto* popup = m.openPopup<DownloadingRunningDisplay>("DownloadingRunning");
    ASSERT_NE(popup, nullptr);
    popup->OnClose();
    m.run(0.6);
    ASSERT_EQ(m.top(), "Select Category");
    // Select Category is on top now. A handler still joined to the event could take a back step
    // here and close that screen instead.
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().raise(5, true);
    m.frame();
    EXPECT_EQ(m.top(), "Select Category");
}

}  // namespace
