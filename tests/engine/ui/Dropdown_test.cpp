/*
 * Checks that a dropdown's value, caption and open list stay in step. Setting a value updates the
 * caption, and setValue also fires onValueChanged when the value really changes. Opening adds a
 * list under the dropdown and a Blocker on the canvas; picking an item, tapping the blocker or
 * deactivating the dropdown removes the blocker again.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class DropdownTest : public InteractiveFixture {
  protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;

    void SetUp() override {
        // This override replaces the base version, so the base has to be called by hand.
        InteractiveFixture::SetUp();
        Object* o = target(canvas, "Names", {500, 400}, {300, 50});
        caption = rect(o, "Label")->addComponent<Text>();
        // The caption lies over the dropdown. Out of the hit test, it leaves the tap to the
        // dropdown's own graphic.
        caption->raycastTarget = false;
        dropdown = o->addComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->addOptions({"Asha", "Ben", "Chen"});
        dropdown->onValueChanged.join([this](int v) { values.push_back(v); });
    }
};

TEST_F(DropdownTest, ValueWithoutNotifyUpdatesTheCaptionSilently) {
    EXPECT_EQ(caption->text, "Asha");
    dropdown->setValueWithoutNotify(2);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Chen");
    EXPECT_TRUE(values.empty());

    dropdown->setValue(2);  // no change
    dropdown->setValue(1);
    dropdown->setValue(7);  // kept within the options
    // Setting 2 again reports nothing, and 7 is cut to the last index, 2, which is a change from
    // 1.
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption->text, "Chen");

    // The value stays 2 while its text is edited in place, so the caption is brought up to date by
    // refreshShownValue.
    dropdown->options[2].text = "Chen Li";
    dropdown->refreshShownValue();
    EXPECT_EQ(caption->text, "Chen Li");
}

TEST_F(DropdownTest, OpenListPicksAnItemAndTheBlockerClosesIt) {
    ASSERT_TRUE(tap(dropdown->object()).ok());
    ASSERT_TRUE(dropdown->isExpanded());
    Object* item = dropdown->object()->find("Dropdown List/Viewport/Content/Item 1: Ben");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(canvas->find("Blocker"), nullptr);
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "Item 0: Asha")
        << "the chosen item takes the keys";

    EXPECT_TRUE(tap(item).ok());
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(canvas->find("Blocker"), nullptr);
    EXPECT_EQ(caption->text, "Ben");

    // While open, the blocker covers every other control; tapping it closes with no change.
    Button* other = button("Other", {100, 100});
    dropdown->show();
    // The tap is aimed at Other but lands on the blocker. The status fails and names what covers
    // the button, yet the blocker has received the tap and closes the list.
    Status s = tap(other->object());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("Canvas/Blocker"), std::string::npos) << s.error().message;
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(values, (std::vector<int>{1}));

    // The keyboard opens it, walks it and picks.
    dropdown->select();
    input->key(KeyCode::Return);
    frame(2);
    ASSERT_TRUE(dropdown->isExpanded());
    // The list opens with the current value, 1, selected; one step down reaches 2, which Return
    // then picks.
    input->key(KeyCode::DownArrow);
    frame(2);
    input->key(KeyCode::Return);
    frame(2);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownTest, HidingTheDropdownTakesItsBlockerAlong) {
    dropdown->show();
    ASSERT_NE(canvas->find("Blocker"), nullptr);
    dropdown->object()->setActive(false);
    EXPECT_EQ(canvas->find("Blocker"), nullptr) << "a left-over blocker would swallow every tap";
}

}  // namespace
