/*
 * Covers how the offline popup closes, which depends on what lies under it: at once over the image
 * download screen, after a bounce elsewhere, and together with a progress popup where one lies
 * between. The tests call OnClose directly and then watch the top of the screen stack while time
 * runs. Several run on past the delay, since a late second close would show only then.
 */
#include "content/popups/NoInternetConnectionErrorPopup.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "foundation/input/InputController.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::kFrame;
using popuptest::PopupRun;

namespace {

struct NoInternetRun : PopupRun {
    NoInternetConnectionErrorPopup* popup = nullptr;
    engine::Object* button = nullptr;

    void openOver(const char* screen, const char* popupName = "NoInternetConnectionErrorPopup") {
        boot();
        // A null screen leaves the popup directly over the menu.
        if (screen) open(screen);
        popup = openPopup<NoInternetConnectionErrorPopup>(popupName);
        ASSERT_NE(popup, nullptr);
        button = find(std::string("UICanvas/") + popupName + "/Main_Content/btn_Ok");
        ASSERT_NE(button, nullptr);
        // From here on a counted click can only come from the test's own action.
        clearSounds();
    }
};

TEST(NoInternetConnectionErrorPopup, OverTheImageDownloadScreenClosesOnlyThePopupAtOnce) {
    NoInternetRun m;
    m.openOver(PopupRun::kDownloadScreen);
    m.popup->OnClose(m.button);
    EXPECT_EQ(m.top(), PopupRun::kDownloadScreen);
    EXPECT_EQ(m.starts("ButtonClick"), 1);
    m.run(1.5);  // the dropped delayed close must not take the download screen too
    EXPECT_EQ(m.top(), PopupRun::kDownloadScreen);
}

TEST(NoInternetConnectionErrorPopup, ElsewhereBouncesAndClosesAfterFourTenths) {
    for (const char* name :
         {"NoInternetConnectionErrorPopup", "NoInternetConnectionErrorPopupPortrait"}) {
        SCOPED_TRACE(name);
        NoInternetRun m;
        m.openOver("Select Category", name);
        m.popup->OnClose(m.button);
        EXPECT_EQ(m.starts("ButtonClick"), 1);
        EXPECT_FALSE(InputController::canInput());
        m.run(3 * kFrame);
        EXPECT_NE(m.button->transform().localScale.x, 1.0f);  // the bounce runs
        // With the three frames already run this reaches 0.4 s less two frames, so the popup must
        // still be there; the next three frames end one frame past 0.4 s, when it must be gone.
        m.run(0.4 - 5 * kFrame);
        EXPECT_EQ(m.top(), name);
        m.run(3 * kFrame);
        EXPECT_EQ(m.top(), "Select Category");
        m.run(1);
        EXPECT_EQ(m.top(), "Select Category");
    }
}

TEST(NoInternetConnectionErrorPopup, OverTheDownloadScreenAlsoClosesTheProgressPopupUnderIt) {
    NoInternetRun m;
    m.boot();
    // The steps of openOver are written out here because the progress popup has to go on the stack
    // between the screen and the error popup.
    m.open(PopupRun::kDownloadScreen);
    m.open("DownloadProcessDisplayPopup");
    m.popup = m.openPopup<NoInternetConnectionErrorPopup>("NoInternetConnectionErrorPopup");
    ASSERT_NE(m.popup, nullptr);
    // No button is passed, so closing must work without one to bounce.
    m.popup->OnClose(nullptr);
    m.run(1);
    EXPECT_EQ(m.top(), PopupRun::kDownloadScreen);
    // The lookup shows that the progress popup has left the canvas, not merely the top of the
    // stack.
    EXPECT_EQ(m.find("UICanvas/DownloadProcessDisplayPopup"), nullptr);
}

TEST(NoInternetConnectionErrorPopup, ADelayedCloseDiesWithItsPopup) {
    NoInternetRun m;
    m.openOver("Select Category");
    m.popup->OnClose(m.button);
    // Something else closes the popup before its own delayed close comes due.
    StackManager::Instance()->OnBackButtonPressed(true);
    EXPECT_EQ(m.top(), "Select Category");
    // One second is well past the 0.4 s delay. A close that outlived its popup would take the
    // category screen off here.
    m.run(1);
    EXPECT_EQ(m.top(), "Select Category");
}

TEST(NoInternetConnectionErrorPopup, DoesNothingWhileTheGateIsClosed) {
    NoInternetRun m;
    m.openOver(PopupRun::kDownloadScreen);
    // The gate stays shut for 5 s, longer than the whole check, and over this screen a close would
    // be immediate, so an accepted tap could not go unnoticed.
    InputController::Instance()->DisableInputForDelay(5);
    m.popup->OnClose(m.button);
    m.run(1);
    EXPECT_EQ(m.top(), "NoInternetConnectionErrorPopup");
    // The refused tap must be silent too: the gate is tested before the click sounds.
    EXPECT_EQ(m.starts("ButtonClick"), 0);
}

TEST(NoInternetConnectionErrorPopup, TheMainMenuWifiButtonOpensIt) {
    NoInternetRun m;
    m.boot();
    m.menu->onWifiButtonClick();
    m.frame();
    EXPECT_EQ(m.top(), "NoInternetConnectionErrorPopup");
}

}  // namespace
