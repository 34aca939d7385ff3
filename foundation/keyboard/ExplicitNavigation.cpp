/*
 * Gives a screen its first selection after a delay, then keeps the highlight frame on the selected
 * control. The delayed call and the app's resume both lead to SelectFirstSelectable, while update
 * polls the keys and goes through HandleHotKeySelect, which falls back to the same method. The
 * selection itself is held by the event system and the frame by the shared keyboard controller, so
 * no copy of either is kept here.
 */
#include "foundation/keyboard/ExplicitNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"

namespace {
constexpr const char* kSelectFirstSelectable = "SelectFirstSelectable";
constexpr double kFirstSelectionDelay = 0.6;
}  // namespace

void ExplicitNavigation::awake() {
    bindMethod(kSelectFirstSelectable, [this] { SelectFirstSelectable(); });
}

void ExplicitNavigation::start() {
    // Start and onEnable test the flag in opposite ways, so one showing schedules the call from
    // only one of them.
    if (!isCallFromGamePlay) invoke(kSelectFirstSelectable, kFirstSelectionDelay);
}

void ExplicitNavigation::onEnable() {
    if (isCallFromGamePlay) invoke(kSelectFirstSelectable, kFirstSelectionDelay);
}

void ExplicitNavigation::onDisable() {
    keyboardfocus::resetFrame();
}

void ExplicitNavigation::onApplicationPause(bool paused) {
    if (!paused && keyboardfocus::isKeyboardMode()) SelectFirstSelectable();
}

void ExplicitNavigation::SelectFirstSelectable() {
    if (!keyboardfocus::isKeyboardMode()) return;
    engine::Selectable* first = Firstselectable.get();
    if (!first) return;
    keyboardfocus::select(engine(), first->object());
    keyboardfocus::placeFrame(first->object());
}

void ExplicitNavigation::HandleHotKeySelect() {
    engine::Object* selected = keyboardfocus::selectedObject(engine());
    // A selected object without a Selectable counts as no selection, so the frame cannot land on
    // it.
    if (selected && selected->getComponent<engine::Selectable>())
        keyboardfocus::placeFrame(selected);
    else
        SelectFirstSelectable();
}

void ExplicitNavigation::update() {
    if (!keyboardfocus::isKeyboardMode()) return;
    const engine::Input* in = engine::Input::of(engine());
    if (!in || !in->anyKey()) return;
    // Done before the top-screen test, so a click removes the frame even while another screen is
    // on top.
    if (keyboardfocus::mouseButtonDown(*in)) keyboardfocus::resetFrame();
    StackManager* stack = StackManager::cached();
    if (!stack || stack->GetPeekScreenName() != objectName()) return;
    // Held rather than just pressed: the frame is placed again in each frame the arrow stays down,
    // following the selection as it moves.
    if (keyboardfocus::anyArrowHeld(*in)) HandleHotKeySelect();
    if (in->getKeyDown(KeyboardNavigationController::ChromReturn))
        keyboardfocus::submit(engine(), keyboardfocus::selectedObject(engine()),
                              {.dropdown = true, .inputField = true, .toggle = false});
}
