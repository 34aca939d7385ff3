/*
 * Checks who hears a toggle change, in what order, and how a group keeps its members exclusive.
 * Listeners append to a list of strings, so one comparison covers both the count and the order of
 * notices. Changes made inside a handler are heard after the current round, which keeps raises
 * from nesting, and endless changes are cut off.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Calls = std::vector<std::string>;

class ToggleTest : public InteractiveFixture {
  protected:
    Toggle* toggle(const std::string& name, Vec2 centre, ToggleGroup* group = nullptr) {
        Object* o = target(canvas, name, centre);
        Object* check = rect(o, "Checkmark");
        auto* t = o->addComponent<Toggle>();
        t->graphic = check->addComponent<Image>();
        if (group) t->setGroup(group);
        return t;
    }
    // The listener keeps a reference to `calls`, so the list must outlive any later change of the
    // toggle.
    void listen(Toggle* t, Calls& calls) {
        t->onValueChanged.join(
            [&calls, t](bool on) { calls.push_back(t->objectName() + (on ? ":on" : ":off")); });
    }
};

TEST_F(ToggleTest, NotifiesOnlyRealChanges) {
    Toggle* t = toggle("T", {100, 100});
    Calls calls;
    listen(t, calls);
    t->setIsOn(false);  // already off
    t->setIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->enabled()) << "the check mark shows the value, notified or not";
    t->setIsOn(false);
    EXPECT_TRUE(tap(t->object()).ok());
    // Four changes were asked for: the first changed nothing and the second was silent, leaving
    // the set to off and the tap.
    EXPECT_EQ(calls, (Calls{"T:off", "T:on"}));
    EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, HandlerSettingTheToggleAgainIsHeardInOrderWithoutNesting) {
    Toggle* t = toggle("T", {100, 100});
    Calls calls;
    int depth = 0, deepest = 0;
    // The first listener refuses "on" (a locked option), the second just listens.
    t->onValueChanged.join([&](bool on) {
        // `depth` would reach 2 if the inner `setIsOn(false)` raised the event before this handler
        // returned.
        deepest = std::max(deepest, ++depth);
        calls.push_back(std::string("refuse:") + (on ? "on" : "off"));
        if (on) t->setIsOn(false);
        --depth;
    });
    t->onValueChanged.join(
        [&](bool on) { calls.push_back(std::string("listen:") + (on ? "on" : "off")); });
    t->setIsOn(true);
    EXPECT_FALSE(t->isOn());
    // The refusal waits until the second listener has heard "on"; then both hear "off", so neither
    // sees the values out of order.
    EXPECT_EQ(calls, (Calls{"refuse:on", "listen:on", "refuse:off", "listen:off"}));
    EXPECT_EQ(deepest, 1) << "no raise runs inside another";

    // Handlers that flip it for ever are cut off; the value is the one last heard.
    Toggle* flip = toggle("Flip", {300, 100});
    std::vector<bool> heard;
    flip->onValueChanged.join([&](bool on) {
        heard.push_back(on);
        flip->setIsOn(!on);
    });
    LogCapture capture;
    flip->setIsOn(true);
    EXPECT_TRUE(capture.contains("keep changing"));
    ASSERT_FALSE(heard.empty());
    // The handler reverses every value it hears, so without a limit `setIsOn` would not return.
    EXPECT_LE(heard.size(), 40u);
    EXPECT_EQ(flip->isOn(), heard.back());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = rect(canvas, "Tabs")->addComponent<ToggleGroup>();
    Toggle* a = toggle("A", {100, 100}, group);
    Toggle* b = toggle("B", {300, 100}, group);
    Toggle* c = toggle("C", {500, 100}, group);
    frame();  // the group's start turns the first one on
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(group->activeToggles().size(), 1u);

    Calls calls;
    // Attached after the group's start, so the first toggle being turned on is not recorded.
    for (Toggle* t : {a, b, c}) listen(t, calls);
    EXPECT_TRUE(tap(b->object()).ok());
    EXPECT_EQ(calls, (Calls{"A:off", "B:on"})) << "the old one goes off before the new one is told";
    calls.clear();
    EXPECT_TRUE(tap(b->object()).ok());
    EXPECT_TRUE(b->isOn()) << "the one that is on cannot be clicked off";
    EXPECT_TRUE(calls.empty());

    // With this set, tapping the toggle that is on turns it off and the group may be left empty.
    group->allowSwitchOff = true;
    EXPECT_TRUE(tap(b->object()).ok());
    EXPECT_FALSE(group->anyTogglesOn());
    c->setIsOn(true);
    // Turning A on from code also turns C off, so the rule holds for more than taps.
    a->setIsOn(true);
    EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{a}));
    group->setAllTogglesOff();
    EXPECT_FALSE(group->anyTogglesOn());
}

}  // namespace
