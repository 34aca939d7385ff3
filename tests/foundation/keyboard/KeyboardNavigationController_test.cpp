/*
 * Checks keyboard navigation on a booted stage: the highlight frame that marks the selected
 * control, the flag and hooks that turn the feature on, and the poll that watches the connection.
 * One frame object is reparented from control to control and returns to an idle parent on reset,
 * so the tests follow its parent, size, scale and effect on layout. The poll tests change the fake
 * reachability and then either let engine time reach the next timed poll or call the check
 * directly. Timed polls fall at about 4 s and 19 s after boot, and the run lengths are chosen
 * around those moments.
 */
#include "foundation/keyboard/KeyboardNavigationController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/foundation/keyboard/KeyboardFixture.h"

namespace {

using keyboardtest::KeyboardFixture;

// Makes a rect control with an Image, so that it has a size to frame. Without a parent it goes
// under MainScreen, looked up at the time of the call.
engine::Object* control(KeyboardFixture& f, const std::string& name, engine::Vec2 size,
                        engine::Object* parent = nullptr) {
    engine::Object* o =
        f.e.stage().createObject(name, parent ? parent : f.find("UICanvas/MainScreen"));
    o->transform().isRect = true;
    o->transform().sizeDelta = size;
    o->addComponent<engine::Image>();
    return o;
}

// The five percent goes into the frame's size and the named scale is applied on top, so the two
// are checked apart. For PictureMode, 260 x 96 gives a frame of 273 x 100.8 at scale 1.
TEST(HighlightFrame, FramesTheControlFivePercentLargerWithItsNamedScale) {
    struct Case {
        const char* name;
        engine::Vec2 size;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {"PictureMode", {260, 96}, {1, 1, 1}},
        {"tab_ParentApps", {200, 80}, {1.3f, 1.0f, 0}},
        {"VideoWatch", {120, 120}, {0.95f, 0.8f, 0}},
        {"RateUS", {300, 60}, {0.95f, 0.8f, 0}},
        {"tab_ParentApps(Clone)", {200, 80}, {1, 1, 1}},  // only the exact names count
    };
    KeyboardFixture f;
    f.boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* target = control(f, c.name, c.size);
        // An offset from the centre makes a frame that kept its own or the control's position show
        // up in the checks below.
        target->transform().anchoredPosition = {150, -40};
        f.keyboard->SetHighlightImageForSelectedUI(target);
        engine::Object* frame = f.highlight();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parent(), target);
        EXPECT_TRUE(frame->activeInHierarchy());
        // The local rect leaves the scale out: tab_ParentApps is 200 wide, so the frame measures
        // 210 here in spite of its 1.3 scale.
        const engine::Rect r = engine::localRect(frame);
        EXPECT_FLOAT_EQ(r.width, c.size.x * 1.05f);
        EXPECT_FLOAT_EQ(r.height, c.size.y * 1.05f);
        const engine::Transform& t = frame->transform();
        EXPECT_EQ(t.anchoredPosition, (engine::Vec2{0, 0}));
        EXPECT_EQ(t.localEulerAngles, (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(t.localScale, c.scale);
        // Centred on the control.
        EXPECT_EQ(engine::worldRect(frame).center(), engine::worldRect(target).center());
    }
}

TEST(HighlightFrame, TakesTheSizeOfAStretchedControl) {
    KeyboardFixture f;
    f.boot();
    engine::Object* row = control(f, "Row", {400, 200});
    engine::Object* cell = control(f, "Cell", {0, 0}, row);
    // Anchors from 0 to 1 with a zero sizeDelta make the cell fill its 400 x 200 row. The frame
    // must therefore be 420 x 210; one sized from sizeDelta would come out empty.
    cell->transform().anchorMin = {0, 0};
    cell->transform().anchorMax = {1, 1};
    f.keyboard->SetHighlightImageForSelectedUI(cell);
    const engine::Rect r = engine::localRect(f.highlight());
    EXPECT_FLOAT_EQ(r.width, 420);
    EXPECT_FLOAT_EQ(r.height, 210);
}

TEST(HighlightFrame, MovesFromControlToControlAndGoesBackIdle) {
    KeyboardFixture f;
    f.boot();
    engine::Object* first = control(f, "First", {100, 50});
    engine::Object* second = control(f, "Second", {80, 80});
    f.keyboard->SetHighlightImageForSelectedUI(first);
    f.keyboard->SetHighlightImageForSelectedUI(second);
    // There is a single frame, so moving it to the second control must leave nothing behind on the
    // first.
    EXPECT_EQ(first->childCount(), 0);
    EXPECT_EQ(f.highlight()->parent(), second);

    f.keyboard->ResetHighlightImageProperties();
    EXPECT_EQ(f.highlight()->parent(), f.idleParent());
    EXPECT_FALSE(f.highlight()->activeSelf());
    EXPECT_EQ(second->childCount(), 0);
    f.keyboard->ResetHighlightImageProperties();  // idle already: nothing
    EXPECT_EQ(f.highlight()->parent(), f.idleParent());
}

TEST(HighlightFrame, TakesNoPointerHitsSoItNeverClearsTheSelectionItFrames) {
    KeyboardFixture f;
    f.boot();
    engine::Object* button = control(f, "Btn", {200, 100});
    button->addComponent<engine::Button>();
    engine::EventSystem* events = engine::EventSystem::current(f.e);
    events->setSelectedGameObject(button);
    f.keyboard->SetHighlightImageForSelectedUI(button);
    f.frame(3);
    EXPECT_EQ(events->currentSelectedGameObject(), button);
    // The frame lies over the button's centre, so this hit reaches the button only if the frame
    // lets pointer hits through.
    EXPECT_EQ(events->raycast(engine::screenRect(button).center()), button);
}

TEST(HighlightFrame, IsMadeAgainWhenItWasDestroyedWithItsCarrier) {
    KeyboardFixture f;
    f.boot();
    engine::Object* list = control(f, "Dropdown List", {200, 300});
    f.keyboard->SetHighlightImageForSelectedUI(list);
    // The frame is a child of the list at this point and is destroyed along with it.
    // HighlightImage then reads as null, and the next request has to build a new frame with the
    // same sprite and no raycast target.
    engine::Object::destroy(list);  // nobody put the frame back first
    f.frame();
    ASSERT_EQ(f.keyboard->HighlightImage.get(), nullptr);

    engine::Object* next = control(f, "UserNameLogo", {166, 65});
    f.keyboard->SetHighlightImageForSelectedUI(next);
    engine::Object* frame = f.highlight();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parent(), next);
    auto* image = frame->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->spritePath, "Sprites/Keyboard/HighlightFrame");
    // A frame built at run time must return to the same idle parent as the stage's own.
    f.keyboard->ResetHighlightImageProperties();
    EXPECT_EQ(frame->parent(), f.idleParent());
}

// A button that stacks its label and a name with a layout group: the frame (the stage's, and
// one made again after its carrier was destroyed) lies centred over it, takes no place in the
// stack, and is centred again on the next control it moves to.
TEST(HighlightFrame, StaysOutOfTheLayoutOfTheControlItFrames) {
    KeyboardFixture f;
    f.boot();
    for (bool madeAgain : {false, true}) {
        SCOPED_TRACE(madeAgain ? "made again" : "the stage's frame");
        // On the second pass the current frame is destroyed with its carrier first, so the rest of
        // the loop body runs on a newly made one.
        if (madeAgain) {
            engine::Object* doomed = control(f, "Doomed", {50, 50});
            f.keyboard->SetHighlightImageForSelectedUI(doomed);
            engine::Object::destroy(doomed);
            f.frame();
        }
        engine::Object* button = control(f, "btn_AddChild", {170, 62});
        button->transform().anchoredPosition = {-200, 100};
        auto* stack = button->addComponent<engine::VerticalLayoutGroup>();
        // With control and expansion off, the group places the children without resizing them, so
        // their rects change only if the stack gains or loses an entry.
        stack->childControlWidth = stack->childControlHeight = false;
        stack->childForceExpandWidth = stack->childForceExpandHeight = false;
        stack->childAlignment = engine::TextAnchor::MiddleCenter;
        engine::Object* label = control(f, "Label", {150, 28}, button);
        engine::Object* name = control(f, "Name", {150, 22}, button);
        // Lets the layout settle before the baseline is taken; the same two frames are run after
        // the frame is added.
        f.frame(2);
        const engine::Rect labelAlone = engine::worldRect(label),
                           nameAlone = engine::worldRect(name);

        f.keyboard->SetHighlightImageForSelectedUI(button);
        f.frame(2);
        engine::Object* frame = f.highlight();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(engine::worldRect(frame).center(), engine::worldRect(button).center());
        EXPECT_FLOAT_EQ(engine::localRect(frame).width, 170 * 1.05f);
        // As a third entry in the centred stack the frame would push the label and the name away
        // from their baseline.
        EXPECT_EQ(engine::worldRect(label), labelAlone) << "the frame took a place in the stack";
        EXPECT_EQ(engine::worldRect(name), nameAlone);

        engine::Object* next = control(f, "Next", {80, 80});
        next->transform().anchoredPosition = {250, -120};
        f.keyboard->SetHighlightImageForSelectedUI(next);
        f.frame();
        // The previous carrier had a layout group and this one has none, so centring must not
        // depend on the group or on a position left from it.
        EXPECT_EQ(engine::worldRect(frame).center(), engine::worldRect(next).center());
        // The frame has already moved to the other control, so it outlives this button and can be
        // reset to idle for the next pass.
        engine::Object::destroy(button);
        f.keyboard->ResetHighlightImageProperties();
        f.frame();
    }
}

// Without a keyboard device, requests to highlight a control must change nothing: the control
// gains no child and the stage's frame stays inactive.
TEST(KeyboardMode, OnADeviceWithoutTheFeatureThereIsNoFrameNoPollAndNoToolkitNavigation) {
    KeyboardFixture f(/*keyboardDevice=*/false, /*online=*/false);
    f.boot();
    EXPECT_FALSE(KeyboardNavigationController::isKeyBoardNavigation);
    EXPECT_FALSE(ScreenStackHooks::of(f.e).isKeyBoardNavigation());
    EXPECT_FALSE(engine::EventSystem::current(f.e)->sendNavigationEvents);
    engine::Object* target = control(f, "PictureMode", {260, 96});
    f.keyboard->SetHighlightImageForSelectedUI(target);
    EXPECT_EQ(target->childCount(), 0);
    EXPECT_FALSE(f.frameObject->activeSelf());
    // On a keyboard device this span would take in the polls at 4 s and 19 s, and the first would
    // show the indicator.
    f.run(20);  // offline all along, and no indicator
    EXPECT_FALSE(f.find("UICanvas/btn-Wifi")->activeSelf());
    // The default cursor is shown on every device.
    EXPECT_EQ(f.screen->cursorSprite(), "Sprites/Keyboard/DefaultCursor");
}

TEST(KeyboardMode, OnAKeyboardDeviceTheFlagAndTheStackHooksAreSet) {
    KeyboardFixture f;
    f.boot();
    EXPECT_TRUE(KeyboardNavigationController::isKeyBoardNavigation);
    auto& hooks = ScreenStackHooks::of(f.e);
    EXPECT_TRUE(hooks.isKeyBoardNavigation());
    engine::Object* target = control(f, "PictureMode", {260, 96});
    f.keyboard->SetHighlightImageForSelectedUI(target);
    // Resets through the stack's hook and not the controller, which proves that the hook is wired
    // to the same frame.
    hooks.resetHighlightImageProperties();
    EXPECT_EQ(f.highlight()->parent(), f.idleParent());
}

// ---- the connection poll ----

struct Indicator {
    bool shown, icon;
    bool operator==(const Indicator&) const = default;
};
// Reads the button's own active flag and that of its first child, the icon. They are kept apart
// because the button can be shown while its icon is hidden, as in the time just after a
// reconnection.
Indicator indicator(KeyboardFixture& f) {
    engine::Object* wifi = f.find("UICanvas/btn-Wifi");
    return {wifi->activeSelf(), wifi->child(0)->activeSelf()};
}

TEST(ConnectionPoll, ADeviceOfflineAtStartShowsTheIndicatorAtTheFirstPoll) {
    KeyboardFixture f(true, /*online=*/false);
    f.boot();
    EXPECT_FALSE(indicator(f).shown);
    // The two samples, at 3.8 s and 4.2 s, enclose the first poll at 4 s. Being offline is not
    // enough to show the indicator before that.
    f.run(3.8);
    EXPECT_FALSE(indicator(f).shown);
    f.run(0.4);
    EXPECT_EQ(indicator(f), (Indicator{true, true}));
}

TEST(ConnectionPoll, ADeviceOnlineAtStartShowsNothingUntilAPollSeesTheConnectionLost) {
    KeyboardFixture f;
    f.boot();
    f.run(5);
    EXPECT_FALSE(indicator(f).shown);
    f.reachability->state = engine::NetworkReachability::NotReachable;
    // The loss at 5 s goes unnoticed until a poll runs: 5 + 13.8 is 18.8 s, still too early, and
    // another 0.4 s passes the 19 s mark.
    f.run(13.8);  // the next poll is at 19 s
    EXPECT_FALSE(indicator(f).shown);
    f.run(0.4);
    EXPECT_TRUE(indicator(f).shown);
}

TEST(ConnectionPoll, TheIndicatorGoesThreeSecondsAfterTheConnectionIsBackUnlessLostAgain) {
    KeyboardFixture f;
    f.boot();
    auto poll = [&f](engine::NetworkReachability state) {
        f.reachability->state = state;
        // Runs the check at once, so the steps below need not wait for the timed polls.
        f.keyboard->CheckInternetConnection();
    };
    using R = engine::NetworkReachability;
    poll(R::NotReachable);
    EXPECT_EQ(indicator(f), (Indicator{true, true}));
    // A carrier connection counts as being back just as a local network does. The icon goes
    // immediately, while the button stays for three more seconds.
    poll(R::ViaCarrierDataNetwork);
    EXPECT_EQ(indicator(f), (Indicator{true, false}));
    f.run(3.2);
    EXPECT_EQ(indicator(f), (Indicator{false, false}));

    // Lost, back, and lost again within 3 s: the indicator stays, its icon shown again.
    poll(R::NotReachable);
    poll(R::ViaLocalAreaNetwork);
    f.run(1);
    poll(R::NotReachable);
    // The hiding begun by the reconnection would fall due 2 s into this run. The new loss must
    // have called it off, or the indicator would vanish although the device is offline.
    f.run(5);
    EXPECT_EQ(indicator(f), (Indicator{true, true}));
}

TEST(ConnectionPoll, TheConnectionComingBackClosesTheNoConnectionPopupOnlyOnTop) {
    struct Case {
        const char* popup;
        const char* above;  // another popup opened over it, or none
        bool closes;
    };
    const Case cases[] = {
        {"NoInternetConnectionErrorPopup", nullptr, true},
        {"NoInternetConnectionErrorPopupPortrait", nullptr, true},
        {"NoInternetConnectionErrorPopup", "SelectCategory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.above ? " below a popup" : " on top"));
        KeyboardFixture f(true, /*online=*/false);
        for (const char* name : {"NoInternetConnectionErrorPopup",
                                 "NoInternetConnectionErrorPopupPortrait", "SelectCategory"})
            f.servePopup(name, std::string("<Object name=\"") + name + "\" size=\"300,200\"/>");
        f.boot();
        // The popup closes on a change from offline to online, so a poll has to see the device
        // offline before the connection returns.
        f.run(4.2);  // the first poll sees the device offline
        ASSERT_NE(f.stack->SpawnUIScreen(c.popup), nullptr);
        if (c.above) f.stack->SpawnUIScreen(c.above);
        const std::string top = f.stack->GetPeekScreenName();
        // Thirty seconds outlast the 15 s run below, so the gate is still shut when the poll
        // closes the popup.
        f.gate()->DisableInputForDelay(30);  // it closes even with the input gate shut
        f.reachability->state = engine::NetworkReachability::ViaLocalAreaNetwork;
        // From 4.2 s this reaches 19.2 s, just past the second poll, which is the first to see the
        // connection back.
        f.run(15);
        if (c.closes)
            EXPECT_EQ(f.stack->GetPeekScreenName(), "MainScreen");
        else
            EXPECT_EQ(f.stack->GetPeekScreenName(), top);
        // One entry is MainScreen alone; three are MainScreen, the covered popup and the one above
        // it, so nothing was removed from the middle of the stack.
        EXPECT_EQ(f.stack->GameWindowStack.size(), c.closes ? 1u : 3u);
    }
}

}  // namespace
