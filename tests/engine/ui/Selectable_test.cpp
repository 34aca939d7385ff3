#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

    b->object()->addComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(b->isInteractable());
    EXPECT_EQ(b->currentSelectionState(), State::Disabled);
    EXPECT_TRUE(b->interactable()) << "the own flag is untouched";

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
        a->select();
        for (KeyCode key : k.keys) {
            input->key(key);
            frame(2);
        }
        ASSERT_NE(events->currentSelectedGameObject(), nullptr);
        EXPECT_EQ(events->currentSelectedGameObject()->name(), k.expected)
            << "navigation " << (k.navigationOn ? "on" : "off") << ", " << k.keys.size() << " keys";
    }
}

TEST_F(SelectableTest, AutomaticNavigationPicksTheNearestAhead) {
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

TEST_F(SelectableTest, AllSelectablesIsAFreshCopyOfTheShownOnes) {
    Button* a = button("A", {100, 100});
    Button* b = button("B", {300, 100});
    Button* c = button("C", {500, 100});
    c->object()->setActive(false);
    std::vector<Selectable*> seen = Selectable::allSelectablesCopy();
    EXPECT_EQ(seen, (std::vector<Selectable*>{a, b}));

    // Hiding and showing controls while walking a copy leaves the copy as it was.
    for (Selectable* s : seen) {
        s->object()->setActive(false);
        c->object()->setActive(true);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Selectable::allSelectablesCopy(engine), (std::vector<Selectable*>{c}));
}

}  // namespace
