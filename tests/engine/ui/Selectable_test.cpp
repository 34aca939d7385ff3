/*
 * Drives UI controls through the input layer and the event system and checks which state, look and
 * selection they end up with. A test places buttons at pixel positions, sends mouse or key input,
 * steps frames so that the input is handled, then reads the control or the event system's current
 * selection. Arrow-key moves are tested with named neighbours, with an automatic search by
 * direction, and across two canvases where a popup's layer decides what can be reached. Frames
 * must run between input and check, because the input calls only queue work for the next step.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using State = Selectable::SelectionState;

class SelectableTest : public InteractiveFixture {};

TEST_F(SelectableTest, StateFollowsPointerSelectionAndCanvasGroups) {
    Button* b = button("Btn", {100, 100});
    EXPECT_EQ(b->currentSelectionState(), State::Normal);
    // The button is 100 by 100 around this point, so the mouse is well inside it; without a
    // pressed button that still leaves the state Normal.
    input->mouseMove({100, 100});
    frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal) << "a hovering mouse enters nothing";
    input->mouseButton(0, true);
    frame();
    EXPECT_EQ(b->currentSelectionState(), State::Pressed);
    EXPECT_EQ(b->currentTint(), b->colors.pressedColor);
    auto* image = b->object()->getComponent<Image>();
    EXPECT_EQ(image->tint, b->colors.pressedColor) << "the look goes on the tint";
    EXPECT_EQ(image->color, Color::white()) << "the graphic's own colour is left alone";
    input->mouseButton(0, false);
    frame();
    EXPECT_EQ(b->currentSelectionState(), State::Selected)
        << "a pressed control becomes the selection";

    // Two switches decide whether a control takes input: its own flag and the canvas groups it
    // sits under. isInteractable() combines both, while interactable() reports the own flag alone,
    // so a group can disable a control and later give it back unchanged.
    b->object()->addComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(b->isInteractable());
    EXPECT_EQ(b->currentSelectionState(), State::Disabled);
    EXPECT_TRUE(b->interactable()) << "the own flag is untouched";

    // The group is opened again first, so that the own flag is the only thing turning the control
    // off when the selection is checked.
    b->object()->getComponent<CanvasGroup>()->interactable = true;
    b->setInteractable(false);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr)
        << "a control turned off drops the selection";
}

TEST_F(SelectableTest, ArrowKeysFollowExplicitNeighboursOnlyWhileNavigationIsOn) {
    // A B
    //   C (hidden D right of C)
    Button* a = button("A", {100, 300});
    Button* b = button("B", {300, 300});
    Button* c = button("C", {300, 100});
    Button* d = button("D", {500, 100});
    // Explicit mode makes the arrows use only the neighbours named below. D keeps its default
    // mode, since it is hidden and serves only as a destination that must be refused.
    for (Button* s : {a, b, c}) s->navigation.mode = Navigation::Mode::Explicit;
    a->navigation.selectOnRight = b;
    b->navigation.selectOnDown = c;
    b->navigation.selectOnLeft = a;
    c->navigation.selectOnRight = d;
    d->object()->setActive(false);

    struct Case {
        bool navigationOn;
        std::vector<KeyCode> keys;
        const char* expected;
    };
    // Each row starts at A. Right, Down, Right goes A to B, B to C, and then stays on C because
    // its right neighbour D is hidden. With navigation off the same kind of keys leave the
    // selection on A.
    const Case cases[] = {
        {true, {KeyCode::RightArrow}, "B"},
        {true, {KeyCode::RightArrow, KeyCode::DownArrow}, "C"},
        {true, {KeyCode::RightArrow, KeyCode::LeftArrow}, "A"},
        {true, {KeyCode::UpArrow}, "A"},  // no neighbour named
        {true, {KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::RightArrow}, "C"},  // D is hidden
        {false, {KeyCode::RightArrow, KeyCode::DownArrow}, "A"},
    };
    for (const Case& k : cases) {
        events->sendNavigationEvents = k.navigationOn;
        // The rows share one set of buttons, so the selection left by the previous row has to be
        // put back on A.
        a->select();
        for (KeyCode key : k.keys) {
            // Each key gets its own two frames before the next is sent, so a sequence is handled
            // as separate moves.
            input->key(key);
            frame(2);
        }
        ASSERT_NE(events->currentSelectedGameObject(), nullptr);
        EXPECT_EQ(events->currentSelectedGameObject()->name(), k.expected)
            << "navigation " << (k.navigationOn ? "on" : "off") << ", " << k.keys.size() << " keys";
    }
}

TEST_F(SelectableTest, AutomaticNavigationPicksTheNearestAhead) {
    // From (500, 250), Off is nearest on the right at 100 units but opts out, so NearRight at 150
    // beats FarRight at 400. NearRight also lies 10 units higher, yet Up must find Above, 200
    // units straight up: direction counts, not distance alone. Nothing lies to the left, which
    // gives null.
    Button* centre = button("Centre", {500, 250}, {50, 50});
    button("FarRight", {900, 250}, {50, 50});
    button("NearRight", {650, 260}, {50, 50});
    button("Above", {500, 450}, {50, 50});
    Button* none = button("Off", {600, 250}, {50, 50});
    none->navigation.mode = Navigation::Mode::None;  // never a target
    EXPECT_EQ(centre->findSelectableOnRight()->objectName(), "NearRight");
    EXPECT_EQ(centre->findSelectableOnUp()->objectName(), "Above");
    EXPECT_EQ(centre->findSelectableOnLeft(), nullptr);
}

// A popup on a canvas of its own over a screen: its full-screen layer covers the screen's
// controls. Right from the popup's "Current" goes to the nearest control that takes input; the
// screen's "Behind" lies nearest but under the layer.
struct CoverCase {
    const char* name;
    // Runs after the whole scene is built and before Current is selected. It is a plain function
    // pointer, so the lambdas in the table cannot capture and get every object they may alter as a
    // parameter.
    void (*change)(Object* popup, Button* current, Button* ahead, Button* far, Button* behind);
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectableCoverTest : public InteractiveFixture,
                            public ::testing::WithParamInterface<CoverCase> {};

TEST_P(SelectableCoverTest, ArrowsReachOnlyControlsTheTopScreenLetsThrough) {
    Object* popup = engine.stage().createObject("PopupCanvas");
    popup->transform().isRect = true;
    popup->addComponent<Canvas>()->sortingOrder = 1;
    // Centred at (500, 250) with the full 1000 by 500 size, the layer spans the whole screen. The
    // popup's buttons are created after it in the same parent and stay reachable.
    Object* layer = target(popup, "Layer", {500, 250}, {1000, 500});
    layer->getComponent<Image>()->color = Color::clear();  // dark layers are see-through too
    // All the buttons share one height, so only the horizontal distance from Current matters:
    // Behind is 200 units away, Ahead 500 and Far 800.
    Button* current = target(popup, "Current", {100, 250}, {50, 50})->addComponent<Button>();
    Button* ahead = target(popup, "Ahead", {600, 250}, {50, 50})->addComponent<Button>();
    Button* far = target(popup, "Far", {900, 250}, {50, 50})->addComponent<Button>();
    Button* behind = button("Behind", {300, 250}, {50, 50});  // on the screen's canvas

    const CoverCase& c = GetParam();
    SCOPED_TRACE(c.name);
    c.change(popup, current, ahead, far, behind);
    current->select();
    frame();
    // Confirms the starting point, so a wrong final name can be blamed on the arrow key and not on
    // a failed selection.
    ASSERT_EQ(events->currentSelectedGameObject(), current->object());
    input->key(KeyCode::RightArrow);
    frame(2);
    ASSERT_NE(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), c.expected);
}

// The tests are named by index because the case names contain spaces and punctuation, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Covers, SelectableCoverTest,
    ::testing::Values(CoverCase{"the layer covers the screen",
                                [](Object*, Button*, Button*, Button*, Button*) {}, "Ahead"},
                      CoverCase{"a hidden control is skipped",
                                [](Object*, Button*, Button* ahead, Button*, Button*) {
                                    ahead->object()->setActive(false);
                                },
                                "Far"},
                      CoverCase{"a control that is off is skipped",
                                [](Object*, Button*, Button* ahead, Button*, Button*) {
                                    ahead->setInteractable(false);
                                },
                                "Far"},
                      CoverCase{"nothing of the popup ahead: the covered screen is not a way out",
                                [](Object*, Button*, Button* ahead, Button* far, Button*) {
                                    ahead->object()->setActive(false);
                                    // Ahead is hidden and Far is turned off through a group, which
                                    // leaves no target in the popup. The selection must stay put
                                    // and not jump to Behind.
                                    far->object()->addComponent<CanvasGroup>()->interactable =
                                        false;
                                },
                                "Current"},
                      CoverCase{
                          "a layer that lets taps through covers nothing",
                          [](Object* popup, Button*, Button*, Button*, Button*) {
                              // Once the layer no longer blocks raycasts, Behind is a valid target
                              // and wins with 200 units against 500 for Ahead.
                              popup->find("Layer")->addComponent<CanvasGroup>()->blocksRaycasts =
                                  false;
                          },
                          "Behind"},
                      CoverCase{"the sorting order, not the stage order, puts the popup on top",
                                [](Object* popup, Button*, Button*, Button*, Button*) {
                                    // Drawn below the screen now: its layer covers nothing of the
                                    // screen.
                                    popup->getComponent<Canvas>()->sortingOrder = -1;
                                },
                                "Behind"},
                      CoverCase{"a named neighbour wins over the nearest",
                                [](Object*, Button* current, Button*, Button* far, Button*) {
                                    // The named neighbour is taken although Ahead is 300 units
                                    // closer.
                                    current->navigation.mode = Navigation::Mode::Explicit;
                                    current->navigation.selectOnRight = far;
                                },
                                "Far"}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::to_string(info.index); });

TEST_F(SelectableTest, AllSelectablesIsAFreshCopyOfTheShownOnes) {
    Button* a = button("A", {100, 100});
    Button* b = button("B", {300, 100});
    Button* c = button("C", {500, 100});
    c->object()->setActive(false);
    std::vector<Selectable*> seen = Selectable::allSelectablesCopy();
    // Vector equality also checks the order: A before B, as they were created.
    EXPECT_EQ(seen, (std::vector<Selectable*>{a, b}));

    // Hiding and showing controls while walking a copy leaves the copy as it was.
    for (Selectable* s : seen) {
        // The first pass already hides A and shows C; a list walked live would change under the
        // loop here. The second pass hides B and shows C again, which must do no harm.
        s->object()->setActive(false);
        c->object()->setActive(true);
    }
    EXPECT_EQ(seen.size(), 2u);
    // A new copy taken afterwards holds only C, so the calls do not share a stored list.
    EXPECT_EQ(Selectable::allSelectablesCopy(engine), (std::vector<Selectable*>{c}));
}

}  // namespace
