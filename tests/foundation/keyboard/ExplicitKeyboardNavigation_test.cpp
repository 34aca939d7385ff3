/*
 * Drives keyboard focus over a row of five buttons and checks where the selection and its
 * highlight frame end up. ListScreen builds the row as markup, boots the fixture with it and waits
 * for the first selection, so on a keyboard device a test starts at X4. Tests then place the focus
 * with select(), send keys and read the result with selected() and framed(). The navigator
 * remembers the last control reached, and this decides where focus returns after Escape.
 */
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/foundation/keyboard/KeyboardFixture.h"

namespace {

using engine::KeyCode;
using keyboardtest::KeyboardFixture;

// A list screen on the main menu: five buttons in a row, A → X1 → X2 → X3 → X4 to the right
// and back to the left; the default entries are X4, then A.
std::string rowOfButtons() {
    const char* names[] = {"A", "X1", "X2", "X3", "X4"};
    auto path = [](const char* n) { return std::string("UICanvas/MainScreen/") + n; };
    std::string body = "<ExplicitKeyboardNavigation IsListLoaded=\"true\"";
    body += " explicitSelectables=\"" + path("A") + ";" + path("X1") + ";" + path("X2") + ";" +
            path("X3") + ";" + path("X4") + "\"";
    body += " defaultSelectables=\"" + path("X4") + ";" + path("A") + "\"/>";
    for (int i = 0; i < 5; ++i) {
        // The centres run from -400 to 400 in steps of 200, so buttons 100 wide do not overlap.
        body += "<Object name=\"" + std::string(names[i]) + "\" pos=\"" +
                std::to_string(-400 + 200 * i) + ",0\" size=\"100,60\"><Image/>";
        body += "<Button navigation=\"Explicit\"";
        // The ends stay unlinked: A has no left neighbour and X4 no right one, so the row does not
        // wrap round.
        if (i > 0) body += " selectOnLeft=\"" + path(names[i - 1]) + "\"";
        if (i < 4) body += " selectOnRight=\"" + path(names[i + 1]) + "\"";
        body += "/></Object>";
    }
    return body;
}

struct ListScreen : KeyboardFixture {
    explicit ListScreen(bool keyboardDevice = true) : KeyboardFixture(keyboardDevice) {
        // The body and the popup have to be in place before boot(), which builds the screen from
        // them.
        mainScreenBody = rowOfButtons();
        servePopup("Cover", "<Object name=\"Cover\" pos=\"0,300\" size=\"100,100\"/>");
        boot();
        // The menu refuses the back step here (as while its chooser is open), so Escape only
        // reaches the navigator.
        ScreenStackHooks::of(e).mainScreenOnBackButton = [] { return false; };
        run(0.7);  // the first selection comes 0.6 s after the start
    }
    engine::Object* button(const std::string& name) { return find("UICanvas/MainScreen/" + name); }
    ExplicitKeyboardNavigation* navigator() {
        return find("UICanvas/MainScreen")->getComponent<ExplicitKeyboardNavigation>();
    }
    std::string selected() {
        engine::Object* o = engine::EventSystem::current(e)->currentSelectedGameObject();
        return o ? o->name() : "";
    }
    // Names the control that holds the frame; a frame that is hidden, itself or through a parent,
    // counts as none.
    std::string framed() {
        engine::Object* frame = highlight();
        return frame && frame->activeInHierarchy() ? frame->parent()->name() : "";
    }
    // Goes through the navigator and not the event system, so that the frame and the remembered
    // control follow the selection.
    void select(const std::string& name) {
        navigator()->CheckForHighLightParent(button(name)->getComponent<engine::Selectable>(),
                                             navigator()->lstOfExplicitSelectables, false);
    }
};

TEST(ExplicitKeyboardNavigation, TakesTheFirstShownDefaultAtStartAndSwitchesToolkitNavigationOff) {
    ListScreen s;
    EXPECT_EQ(s.selected(), "X4");
    EXPECT_EQ(s.framed(), "X4");
    // Left on, the toolkit's own navigation could answer the same arrow key and move the focus a
    // second time.
    EXPECT_FALSE(engine::EventSystem::current(s.e)->sendNavigationEvents);
    // Chosen from the defaults, so nothing is remembered yet.
    EXPECT_EQ(s.navigator()->LastSelected.get(), nullptr);
}

TEST(ExplicitKeyboardNavigation, PassesOverUpToTwoHiddenControlsInTheSameDirection) {
    struct Case {
        int hidden;  // X1 … X<hidden> are hidden
        const char* reached;
    };
    // From A, with X1 and X2 hidden, the move lands on X3. With X3 hidden too the search gives up,
    // although X4 is still shown.
    const Case cases[] = {{0, "X1"}, {1, "X2"}, {2, "X3"}, {3, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hidden) + " hidden");
        ListScreen s;
        for (int i = 1; i <= c.hidden; ++i) s.button("X" + std::to_string(i))->setActive(false);
        s.select("A");
        s.key(KeyCode::RightArrow);
        EXPECT_EQ(s.selected(), c.reached);  // behind a third hidden one the selection stays
        EXPECT_EQ(s.framed(), c.reached);
    }
}

TEST(ExplicitKeyboardNavigation, ShiftTabMovesLeftOnlyWithTheLeftShift) {
    struct Case {
        KeyCode shift;
        const char* reached;
    };
    // Starting at X2, plain Tab goes right to X3 and the left shift turns it to X1; the right
    // shift changes nothing.
    const Case cases[] = {
        {KeyCode::None, "X3"}, {KeyCode::LeftShift, "X1"}, {KeyCode::RightShift, "X3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shift));
        ListScreen s;
        s.select("X2");
        engine::Input* in = engine::Input::of(s.e);
        if (c.shift != KeyCode::None) {
            // Shift goes down a frame earlier, so that it is already held when Tab arrives.
            in->pressKey(c.shift);
            s.frame();
        }
        s.key(KeyCode::Tab);
        EXPECT_EQ(s.selected(), c.reached);
    }
}

TEST(ExplicitKeyboardNavigation, EscapeClearsTheSelectionAndTheNextArrowRestoresTheLastControl) {
    ListScreen s;
    s.select("X1");
    s.key(KeyCode::RightArrow);
    // The arrow made X2 the remembered control in place of X1, which is what the later restore
    // must show.
    ASSERT_EQ(s.selected(), "X2");
    s.key(KeyCode::Escape);
    EXPECT_EQ(s.selected(), "");
    EXPECT_EQ(s.framed(), "");
    // The frame is handed back to its resting parent and not left hidden under the button.
    EXPECT_EQ(s.highlight()->parent(), s.idleParent());
    s.key(KeyCode::DownArrow);  // any arrow: the focus comes back first, it does not move
    EXPECT_EQ(s.selected(), "X2");
    EXPECT_EQ(s.framed(), "X2");
}

TEST(ExplicitKeyboardNavigation, FocusReturnsToTheLastControlElseToTheFirstShownDefault) {
    ListScreen s;
    ExplicitKeyboardNavigation* nav = s.navigator();
    s.select("X1");
    s.key(KeyCode::Escape);
    nav->SelectFirstSelectable();
    EXPECT_EQ(s.selected(), "X1");

    // A remembered control that is hidden or gone counts as none.
    s.button("X1")->setActive(false);
    nav->SelectFirstSelectable();
    // X4 comes first in the defaults, so it wins over A as long as it is shown.
    EXPECT_EQ(s.selected(), "X4");
    s.button("X4")->setActive(false);
    nav->SelectFirstSelectable();
    EXPECT_EQ(s.selected(), "A");
    // Now the remembered control no longer exists at all, a different case from being hidden; the
    // lookup must pass over it without using it.
    engine::Object::destroy(s.button("X1"));
    s.button("X4")->setActive(true);
    s.frame();
    nav->SelectFirstSelectable();
    EXPECT_EQ(s.selected(), "X4");
}

TEST(ExplicitKeyboardNavigation, EverySubmitKeyPressesTheSelectedButtonOnce) {
    const KeyCode keys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space,
                            KeyCode::LineFeed};
    for (KeyCode k : keys) {
        SCOPED_TRACE(int(k));
        ListScreen s;
        int clicks = 0;
        s.button("X3")->getComponent<engine::Button>()->onClick.join([&clicks] { ++clicks; });
        s.select("X3");
        s.key(k);
        // Exactly one click: a key handled by both the navigator and the toolkit would give two.
        EXPECT_EQ(clicks, 1);
    }
}

TEST(ExplicitKeyboardNavigation, KeysDoNothingWhileAnotherScreenIsOnTop) {
    ListScreen s;
    int clicks = 0;
    s.button("X1")->getComponent<engine::Button>()->onClick.join([&clicks] { ++clicks; });
    // X1 is selected and has a right neighbour, so both keys would have an effect if the cover
    // were not on top.
    s.select("X1");
    ASSERT_NE(s.stack->SpawnUIScreen("Cover"), nullptr);
    s.key(KeyCode::RightArrow);
    s.key(KeyCode::Return);
    EXPECT_EQ(s.selected(), "X1");
    EXPECT_EQ(s.stack->GetPeekScreenName(), "Cover");
    EXPECT_EQ(clicks, 0);
}

TEST(ExplicitKeyboardNavigation, DoesNothingOnATouchDevice) {
    ListScreen s(/*keyboardDevice=*/false);
    EXPECT_EQ(s.selected(), "");
    // An arrow normally brings a lost focus back, so the selection staying empty shows that keys
    // are ignored here.
    s.key(KeyCode::RightArrow);
    EXPECT_EQ(s.selected(), "");
}

}  // namespace
