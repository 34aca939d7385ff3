/*
 * Boots the menu, opens the quit popup with a back press and checks what its two buttons do. Two
 * tests call the click handlers directly, once with the input gate open and once with it closed,
 * then step the clock up to and past the button's delay. The third goes through real key presses,
 * so it also covers focus and navigation.
 */
#include "shell/QuitGamePopup.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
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
        // The gate closes only once the popup is up, so both cases start from the same screen.
        // Sounds are cleared last, so a test counts just its own click.
        if (!gateOpen) InputController::Instance()->DisableInputForDelay(5);
        clearSounds();
    }
};

TEST(QuitGamePopup, YesQuitsAThirdOfASecondLaterOnlyWhileTheGateIsOpen) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        QuitRun m;
        m.open(gateOpen);
        m.popup->onYesButtonClick();
        EXPECT_EQ(m.starts("ButtonClick"), gateOpen ? 1 : 0);
        // Two frames short of the delay nothing may have happened; three more frames end about one
        // frame past it, which pins the quit to that narrow window.
        m.run(QuitGamePopup::kQuitDelay - 2 * kFrame);
        EXPECT_FALSE(m.e.quitRequested());
        m.run(3 * kFrame);
        EXPECT_EQ(m.e.quitRequested().has_value(), gateOpen);
        if (gateOpen) {
            EXPECT_EQ(*m.e.quitRequested(), 0);
        }
    }
}

TEST(QuitGamePopup, NoClosesThePopupOnlyWhileTheGateIsOpen) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        QuitRun m;
        m.open(gateOpen);
        m.popup->onNoButtonClick();
        EXPECT_EQ(m.starts("ButtonClick"), gateOpen ? 1 : 0);
        // Holds in both cases: open() closed the gate in one, and in the other the accepted click
        // closes it itself until the popup has gone.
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

TEST(QuitGamePopup, OnAKeyboardDeviceTheFocusStartsOnNoAndTheArrowsReachYes) {
    using engine::KeyCode;
    auto selected = [](QuitRun& m) {
        // No selection gives an empty name, so a lost focus fails the comparison instead of
        // dereferencing null.
        engine::Object* o = engine::EventSystem::current(m.e)->currentSelectedGameObject();
        return o ? o->name() : std::string();
    };
    QuitRun m;
    m.bootKeyboard();
    m.pressBack();
    ASSERT_EQ(m.top(), "QuitConformPopup");
    m.run(0.7);  // dropped in; the focus comes 0.6 s after the popup starts
    EXPECT_EQ(selected(m), "Btn_No");
    m.key(KeyCode::Return);
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
    EXPECT_FALSE(m.e.quitRequested());

    m.pressBack();
    ASSERT_EQ(m.top(), "QuitConformPopup");
    m.run(0.7);
    m.key(KeyCode::LeftArrow);
    EXPECT_EQ(selected(m), "Btn_Yes");
    m.key(KeyCode::RightArrow);
    EXPECT_EQ(selected(m), "Btn_No");
    m.key(KeyCode::Tab);  // no neighbour on the right: the focus stays
    EXPECT_EQ(selected(m), "Btn_No");
    m.key(KeyCode::LeftArrow);
    m.key(KeyCode::Return);
    // Just longer than the third of a second that Yes waits before quitting.
    m.run(0.4);
    ASSERT_TRUE(m.e.quitRequested());
}

}  // namespace
