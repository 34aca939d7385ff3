/*
 * Checks how many screens the download redirect popup closes before the parental gate appears, and
 * that its back button closes nothing but the popup. The number depends on the next-screen value,
 * which is set before the popup opens.
 */
#include "content/popups/DownloadFromSettingScreenPopup.h"

#include <gtest/gtest.h>

#include "foundation/input/InputController.h"
#include "shell/GameUIController.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::PopupRun;
using Next = GameUIController::NEXTSCREEN_FROMPARENTSECTION;

namespace {

// The redirect closes itself and the screens that led to it, then opens the parental gate.
TEST(DownloadFromSettingScreenPopup, DownloadClosesTheWayHereThenOpensTheGate) {
    struct Case {
        Next next;
        // Counts the popup itself: 3 means the popup and two screens below it.
        int stepsBack;
    };
    for (const Case c : {Case{Next::Images, 3}, Case{Next::Videos, 2}}) {
        SCOPED_TRACE(c.stepsBack);
        PopupRun m;
        m.boot();
        m.ui()->nextScreen_fromParentSection = c.next;
        for (const char* s : {"Select Category", "Select Video", "Customize_SubCategory_Download"})
            m.open(s);
        const int before = m.depth();
        auto* popup = m.openPopup<DownloadFromSettingScreenPopup>("DownloadFromSettingScreenPopup");
        ASSERT_NE(popup, nullptr);
        popup->OnDownloadButtonClick();
        m.frame();
        EXPECT_EQ(m.top(), "ParentSectionPopUp");
        // The popup adds one, the back steps are taken off and the gate adds one. Starting from 4,
        // Images gives 4 + 1 - 3 + 1 = 3 and Videos gives 4.
        EXPECT_EQ(m.depth(), before + 1 - c.stepsBack + 1);
        EXPECT_FALSE(InputController::canInput());
    }
}

// The reset notice shares the redirect's back button: one back step that waits for the gate.
TEST(DownloadFromSettingScreenPopup, BackAndTheResetNoticeOkCloseOnlyThemselves) {
    for (const char* name : {"DownloadFromSettingScreenPopup", "ResetDownloadDataPopup"}) {
        SCOPED_TRACE(name);
        PopupRun m;
        m.boot();
        m.open("Select Category");
        auto* popup = m.openPopup<DownloadFromSettingScreenPopup>(name);
        ASSERT_NE(popup, nullptr);
        // Clears sounds from opening the screens, so the count below covers the back press alone.
        m.clearSounds();
        popup->OnBackButtonPressed();
        m.frame();
        EXPECT_EQ(m.top(), "Select Category");
        EXPECT_EQ(m.starts("ButtonClick"), 1);
    }
}

}  // namespace
