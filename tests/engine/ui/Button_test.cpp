/*
 * Checks that a tap, the Return key and a direct submit call all click a button, that handlers run
 * in the order they joined, and that none run while it is not interactable.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class ButtonTest : public InteractiveFixture {};

TEST_F(ButtonTest, ClickRunsHandlersInOrderOnlyWhileInteractable) {
    Button* b = button("Btn", {100, 100});
    std::vector<std::string> calls;
    b->onClick.join([&] { calls.push_back("first"); });
    b->onClick.join([&] { calls.push_back("second"); });
    EXPECT_TRUE(tap(b->object()).ok());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    b->setInteractable(false);
    EXPECT_TRUE(tap(b->object()).ok()) << "the tap reaches it; the button ignores it";
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, KeyboardSubmitClicksWithThePressedLook) {
    Button* b = button("Btn", {100, 100});
    int clicks = 0;
    b->onClick.join([&] { ++clicks; });
    // Return goes to the selected object, so the button has to be selected before the key is sent.
    b->select();
    input->key(KeyCode::Return);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    // Turns the fade time into frames at 60 a second, rounded down, with two to spare: a fade of
    // 0.1 would run 8 frames.
    frame(int(b->colors.fadeDuration * 60) + 2);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);

    b->submit();  // what a navigator does for the extra submit key
    EXPECT_EQ(clicks, 2);
}

}  // namespace
