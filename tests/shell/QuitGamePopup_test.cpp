/*
 * Opens the quit popup through the back key, then calls its Yes and No handlers directly, once
 * with the input gate open and once with it closed. Each pass boots a fresh run and steps the
 * clock to just before and just after the handler's delay, so both the effect and its timing are
 * pinned.
 */
#include "shell/QuitGamePopup.h"

#include <gtest/gtest.h>

#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "tests/shell/MenuRun.h"

using menutest::kFrame;
using menutest::MenuRun;

namespace {

struct QuitRun : MenuRun {
    QuitGamePopup* popup = nullptr;

    void open(bool gateOpen) {
        boot();
        pressBack();
        ASSERT_EQ(top(), "QuitConformPopup");
        popup = find("UICanvas/QuitConformPopup")->getComponent<QuitGamePopup>();
        ASSERT_NE(popup, nullptr);
        if (!gateOpen) InputController::Instance()->DisableInputForDelay(5);
        // Drops the sounds of booting and opening, so the ButtonClick counts cover the handler
        // call alone.
        clearSounds();
    }
};

TEST(QuitGamePopup, YesQuitsAThirdOfASecondLaterWhateverTheGateAndLeavesTheGateAsItWas) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        QuitRun m;
        m.open(gateOpen);
        m.popup->onYesButtonClick();
        EXPECT_EQ(m.starts("ButtonClick"), 1);
        EXPECT_EQ(InputController::canInput(), gateOpen);
        m.run(QuitGamePopup::kQuitDelay - 2 * kFrame);
        EXPECT_FALSE(m.e.quitRequested());
        m.run(3 * kFrame);
        // Asserted, not expected, because the next check dereferences the optional.
        ASSERT_TRUE(m.e.quitRequested());
        EXPECT_EQ(*m.e.quitRequested(), 0);
    }
}

TEST(QuitGamePopup, NoClosesThePopupOnlyWhileTheGateIsOpen) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        QuitRun m;
        m.open(gateOpen);
        m.popup->onNoButtonClick();
        EXPECT_EQ(m.starts("ButtonClick"), gateOpen ? 1 : 0);
        // Closed in both passes: by the handler itself when the gate was open, otherwise by the
        // five-second hold from open().
        EXPECT_FALSE(InputController::canInput());
        m.run(QuitGamePopup::kStayDelay - 2 * kFrame);
        EXPECT_EQ(m.top(), "QuitConformPopup");
        m.run(3 * kFrame);
        EXPECT_EQ(m.top(), gateOpen ? "MainScreen" : "QuitConformPopup");
        if (gateOpen) {
            EXPECT_EQ(m.find("UICanvas/QuitConformPopup"), nullptr);
            EXPECT_TRUE(InputController::canInput());
        }
        EXPECT_FALSE(m.e.quitRequested());
    }
}

}  // namespace
