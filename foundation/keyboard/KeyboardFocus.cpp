/*
 * Stateless helpers between the keyboard navigators and the two places that hold the real state:
 * the keyboard controller for mode and frame, and the event system for the selection. Both are
 * looked up on each call, and a missing one turns the call into a no-op or a null result.
 * Selecting and framing are separate steps, so a caller that moves the focus has to do both.
 */
#include "foundation/keyboard/KeyboardFocus.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/KeyboardNavigationController.h"

namespace keyboardfocus {

bool isKeyboardMode() {
    return KeyboardNavigationController::isKeyBoardNavigation;
}

void placeFrame(engine::Object* o) {
    // Passing null leaves the frame where it is, because the controller ignores it; resetFrame is
    // the way to remove it.
    if (auto* keyboard = KeyboardNavigationController::cached())
        keyboard->SetHighlightImageForSelectedUI(o);
}

void resetFrame() {
    if (auto* keyboard = KeyboardNavigationController::cached())
        keyboard->ResetHighlightImageProperties();
}

engine::EventSystem* eventSystem(engine::Engine& e) {
    return engine::EventSystem::current(e);
}

engine::Object* selectedObject(engine::Engine& e) {
    engine::EventSystem* events = eventSystem(e);
    return events ? events->currentSelectedGameObject() : nullptr;
}

void select(engine::Engine& e, engine::Object* o) {
    if (engine::EventSystem* events = eventSystem(e)) events->setSelectedGameObject(o);
}

bool plainSubmitDown(const engine::Input& in) {
    using engine::KeyCode;
    return in.getKeyDown(KeyCode::KeypadEnter) || in.getKeyDown(KeyCode::Return) ||
           in.getKeyDown(KeyCode::Space);
}

bool anyArrowHeld(const engine::Input& in) {
    using engine::KeyCode;
    return in.getKey(KeyCode::LeftArrow) || in.getKey(KeyCode::RightArrow) ||
           in.getKey(KeyCode::UpArrow) || in.getKey(KeyCode::DownArrow);
}

bool anyArrowDown(const engine::Input& in) {
    using engine::KeyCode;
    // True only in the frame an arrow goes down, unlike anyArrowHeld, which stays true until
    // release.
    return in.getKeyDown(KeyCode::LeftArrow) || in.getKeyDown(KeyCode::RightArrow) ||
           in.getKeyDown(KeyCode::UpArrow) || in.getKeyDown(KeyCode::DownArrow);
}

bool mouseButtonDown(const engine::Input& in) {
    return in.getMouseButtonDown(0) || in.getMouseButtonDown(1);
}

Submitted submit(engine::Engine& e, engine::Object* o, SubmitKinds kinds) {
    if (!o || o->isDestroyed()) return Submitted::Nothing;
    Submitted kind = Submitted::Nothing;
    // The first match wins and a button is tested regardless of the kinds, so an object with both
    // a Button and a Toggle reports Button.
    if (o->getComponent<engine::Button>())
        kind = Submitted::Button;
    else if (kinds.dropdown && o->getComponent<engine::Dropdown>())
        kind = Submitted::Dropdown;
    else if (kinds.inputField && o->getComponent<engine::InputField>())
        kind = Submitted::InputField;
    else if (kinds.toggle && o->getComponent<engine::Toggle>())
        kind = Submitted::Toggle;
    // No event goes out for a kind the caller excluded: with toggle = false, an object carrying
    // only a Toggle returns Nothing and does not flip.
    if (kind == Submitted::Nothing) return kind;
    // Every submit handler of the object hears it, as from the toolkit's own Enter: the
    // control itself and components such as the chooser's drop-down helper.
    engine::PointerEventData event;
    event.eventSystem = eventSystem(e);
    engine::ExecuteEvents::execute<engine::ISubmitHandler>(
        o, [&event](engine::ISubmitHandler& h) { h.onSubmit(event); });
    // The kind was settled before the handlers ran, so it tells what the object carried, not what
    // they did.
    return kind;
}

}  // namespace keyboardfocus
