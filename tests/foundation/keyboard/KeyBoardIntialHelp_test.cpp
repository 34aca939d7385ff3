/*
 * Shows the first-run keyboard help over the main screen and checks that a key or mouse button
 * closes it and lets the rest of the first-run help go on. HelpRun boots the menu, hooks a counter
 * to the follow-up link and only then opens the popup. Closing also shuts the input gate for 0.5
 * s.
 */
#include "foundation/keyboard/KeyBoardIntialHelp.h"

#include <gtest/gtest.h>

#include "foundation/keyboard/KeyboardLinks.h"
#include "tests/foundation/keyboard/KeyboardFixture.h"

namespace {

using engine::KeyCode;
using keyboardtest::KeyboardFixture;

struct HelpRun : KeyboardFixture {
    int helpContinued = 0;
    HelpRun() {
        servePopup(
            "KeyBoardIntialHelp",
            "<Object name=\"KeyBoardIntialHelp\" size=\"600,400\"><KeyBoardIntialHelp/></Object>");
        boot();
        KeyboardLinks::InitialHelp = [this] { ++helpContinued; };
        stack->SpawnUIScreen("KeyBoardIntialHelp");
        frame(2);
    }
};

TEST(KeyBoardIntialHelp, IsShownOnceAndTheFirstKeyClosesItThenTheFirstRunHelpGoesOn) {
    struct Case {
        const char* what;
        bool mouse;
        KeyCode key;
    };
    for (const Case& c : {Case{"a letter", false, KeyCode::A}, Case{"a mouse button", true, {}}}) {
        SCOPED_TRACE(c.what);
        HelpRun h;
        // Already down while the help is on the screen, so it will not be asked for a second time.
        EXPECT_FALSE(h.keyboard->isKeyBoardHelpShowingOnLaunch);
        if (c.mouse) {
            engine::Input::of(h.e)->mouseButton(0, true);
            h.frame(2);
        } else {
            h.key(c.key);
        }
        EXPECT_EQ(h.stack->GetPeekScreenName(), "MainScreen");
        EXPECT_EQ(h.helpContinued, 1);
        EXPECT_FALSE(InputController::canInput());  // closed 0.5 s
        h.run(0.6);
        EXPECT_TRUE(InputController::canInput());
    }
}

TEST(KeyBoardIntialHelp, AKeyWhileTheGateIsShutOnlyShutsTheGateAgain) {
    HelpRun h;
    // The shut gate makes the next key count as too early: it does not close the help but starts a
    // new 0.5 s wait.
    h.gate()->DisableInputForDelay(0.3);
    h.key(KeyCode::Space);
    EXPECT_EQ(h.stack->GetPeekScreenName(), "KeyBoardIntialHelp");
    EXPECT_EQ(h.helpContinued, 0);
    h.run(0.4);  // the first 0.3 s are over, the key's 0.5 s are not
    EXPECT_FALSE(InputController::canInput());
    h.run(0.2);
    EXPECT_TRUE(InputController::canInput());
    // The same key works now that the gate is open, so the earlier one was refused for its timing
    // alone.
    h.key(KeyCode::Space);
    EXPECT_EQ(h.stack->GetPeekScreenName(), "MainScreen");
}

}  // namespace
