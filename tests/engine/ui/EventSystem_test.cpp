#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Log = std::vector<std::string>;

// Hover and press events only: a control that takes no drags, like a button.
struct PressRecorder : Component,
                       IPointerEnterHandler,
                       IPointerExitHandler,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler {
    Log* log = nullptr;
    void note(const char* what) { log->push_back(objectName() + ":" + what); }
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
};

class EventSystemTest : public InteractiveFixture {
  protected:
    // Three targets side by side at x = 100, 250, 400 (y = 100), recording their events.
    void threeInARow() {
        for (auto [name, x] : {std::pair{"A", 100.0f}, {"B", 250.0f}, {"C", 400.0f}})
            target(canvas, name, {x, 100})->addComponent<PressRecorder>()->log = &log;
    }
    // Presses the pointer at `from`, slides it through `path` one point a frame, and lifts it.
    void slide(bool finger, Vec2 from, const std::vector<Vec2>& path) {
        if (finger) {
            input->touch(0, TouchPhase::Began, from);
            frame();
            for (Vec2 p : path) {
                input->touch(0, TouchPhase::Moved, p);
                frame();
            }
            input->touch(0, TouchPhase::Ended, path.empty() ? from : path.back());
            frame();
        } else {
            input->mouseMove(from);
            input->mouseButton(0, true);
            frame();
            for (Vec2 p : path) {
                input->mouseMove(p);
                frame();
            }
            input->mouseButton(0, false);
            frame();
        }
    }
};

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
    threeInARow();
    struct Case {
        const char* name;
        Vec2 press, release;
        Log clicks;
    };
    const Case cases[] = {
        {"same object", {100, 100}, {110, 90}, {"A:click"}},
        {"released over another", {100, 100}, {250, 100}, {}},
        {"pressed on nothing", {700, 400}, {100, 100}, {}},
    };
    for (const Case& c : cases) {
        for (bool finger : {false, true}) {
            log.clear();
            slide(finger, c.press, {c.release});
            Log clicks;
            for (auto& e : log)
                if (e.ends_with(":click")) clicks.push_back(e);
            EXPECT_EQ(clicks, c.clicks) << c.name << (finger ? " (finger)" : " (mouse)");
        }
    }
}

TEST_F(EventSystemTest, SlidingAPressedPointerEntersAndLeavesEachControl) {
    threeInARow();
    for (bool finger : {false, true}) {
        log.clear();
        input->mouseMove({100, 300});  // the mouse rests away from the row between the runs
        frame();
        log.clear();
        slide(finger, {100, 100}, {{250, 100}, {400, 100}});
        // The mouse enters and leaves as a finger does: its press enters, its release leaves.
        const Log expected{"A:enter", "A:down",  "A:exit", "B:enter",
                           "B:exit",  "C:enter", "A:up",   "C:exit"};
        EXPECT_EQ(log, expected) << (finger ? "finger" : "mouse");
    }
}

// Only a pressed pointer enters: a mouse hovering across the row, or resting where a tap lifted,
// enters nothing, so a piano key under a resting pointer never sounds; a press on the control
// already under the pointer enters it.
TEST_F(EventSystemTest, APointerThatIsNotPressedEntersNothing) {
    threeInARow();
    for (Vec2 p : {Vec2{100, 100}, Vec2{250, 100}, Vec2{400, 100}}) {
        input->mouseMove(p);
        frame();
    }
    EXPECT_EQ(log, Log{}) << "hover";
    input->mouseButton(0, true);
    frame();
    input->mouseButton(0, false);
    frame();
    EXPECT_EQ(log, (Log{"C:enter", "C:down", "C:up", "C:click", "C:exit"})) << "press in place";
    for (bool finger : {false, true}) {
        log.clear();
        slide(finger, {100, 100}, {});
        input->mouseMove({250, 100});
        frame(3);
        EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}))
            << (finger ? "after a finger's tap" : "after a mouse's tap");
    }
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheParentChain) {
    Button* b = button("Btn", {300, 300}, {200, 80});
    Object* label = rect(b->object(), "Label");
    label->addComponent<Text>()->text = "Play";  // a raycast target without handlers
    int clicks = 0;
    b->onClick.join([&] { ++clicks; });
    ASSERT_EQ(events->raycast({300, 300}), label);
    tapAt({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->tapObject(label).ok()) << "a tap on a child reaches the button too";
    frame(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, BlockerStopsTapsAndTapObjectSaysWhatCovers) {
    Button* b = button("Btn", {300, 300});
    int clicks = 0;
    b->onClick.join([&] { ++clicks; });
    Object* blocker = target(canvas, "Blocker", {500, 250}, {1000, 500});  // drawn last: on top
    blocker->getComponent<Image>()->color = Color::clear();  // invisible, still blocking

    Status s = tap(b->object());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("covered by Canvas/Blocker"), std::string::npos)
        << s.error().message;
    EXPECT_EQ(clicks, 0) << "the tap went to the blocker";

    // A canvas group that lets rays through makes the blocker transparent to taps.
    blocker->addComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(tap(b->object()).ok());
    EXPECT_EQ(clicks, 1);

    blocker->setActive(false);
    b->object()->setActive(false);
    s = tap(b->object());
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("hidden"), std::string::npos);
    EXPECT_FALSE(events->tapObject(nullptr).ok());

    Object* bare = rect(canvas, "Bare");  // no graphic: nothing takes the hit
    s = tap(bare);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("nothing takes pointer hits"), std::string::npos);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAtRelease) {
    Object* a = target(canvas, "A", {100, 100});
    recorder(a);
    Object* b = target(canvas, "B", {250, 100});
    recorder(b);
    slide(true, {100, 100}, {{105, 100}, {130, 100}, {250, 100}});
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "B:enter", "A:drag",
                        "A:up", "B:drop", "A:endDrag", "B:exit"}))
        << "5 px is not yet a drag";
}

TEST_F(EventSystemTest, SelectionNotifiesAndAPressElsewhereClearsIt) {
    Object* a = target(canvas, "A", {100, 100});
    recorder(a);
    Object* b = target(canvas, "B", {250, 100});
    recorder(b);
    events->setSelectedGameObject(a);
    events->setSelectedGameObject(b);
    events->setSelectedGameObject(b);
    EXPECT_EQ(log, (Log{"A:select", "A:deselect", "B:select"}));
    EXPECT_EQ(events->currentSelectedGameObject(), b);

    log.clear();
    tapAt({700, 400});  // the canvas has no graphic there: nothing is hit
    EXPECT_EQ(log, (Log{"B:deselect"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// A popup over a screen: its dark layer covers the control selected below it, so Return must
// not press that control; what lies below the selection or belongs to it covers nothing.
TEST_F(EventSystemTest, ASelectionUnderABlockerDrawnAboveItLosesTheKeys) {
    target(canvas, "Background", {500, 250}, {1000, 500});  // drawn first: below everything
    Object* a = target(canvas, "A", {100, 100});
    recorder(a);
    target(a, "Label", {50, 50});  // its own picture, drawn over it
    events->setSelectedGameObject(a);
    frame(2);
    EXPECT_EQ(events->currentSelectedGameObject(), a);

    Object* popup = target(canvas, "Popup", {500, 250}, {1000, 500});
    auto* group = popup->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    frame();
    EXPECT_EQ(events->currentSelectedGameObject(), a) << "a layer that lets taps through";

    group->blocksRaycasts = true;
    log.clear();
    input->key(KeyCode::Return);
    input->key(KeyCode::Space);
    frame(3);
    EXPECT_EQ(log, Log{"A:deselect"});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // The popup's own controls lie above its layer and keep the keys.
    Object* yes = target(popup, "Yes", {300, 100});
    recorder(yes);
    events->setSelectedGameObject(yes);
    input->key(KeyCode::Return);
    frame(3);
    EXPECT_EQ(log, (Log{"A:deselect", "Yes:select", "Yes:submit"}));
}

TEST_F(EventSystemTest, KeysReachTheSelectionOnlyWhileNavigationIsOn) {
    Object* a = target(canvas, "A", {100, 100});
    recorder(a);
    events->setSelectedGameObject(a);
    for (bool on : {true, false}) {
        events->sendNavigationEvents = on;
        log.clear();
        input->key(KeyCode::RightArrow);
        input->key(KeyCode::Return);
        frame(3);
        input->key(KeyCode::KeypadEnter);
        input->key(10);  // the extra submit code is the app's to handle
        frame(3);
        EXPECT_EQ(log, on ? (Log{"A:move", "A:submit", "A:submit"}) : Log{}) << (on ? "on" : "off");
    }
}

}  // namespace
