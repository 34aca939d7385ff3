/*
 * Puts the selection and the frame on this object's button and takes the frame away on submit or
 * pause. Arrow keys and the delayed call after a resume both end in SelectthisObject, while the
 * return key and the toolkit's submit both end in OnSubmit. All of it depends on keyboard mode,
 * tested when the action runs.
 */
#include "foundation/keyboard/nextbuttonHiglight.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/keyboard/KeyboardNavigationController.h"

namespace {
constexpr const char* kSelectthisObject = "SelectthisObject";
constexpr double kResumeSelectDelay = 0.2;
}  // namespace

// Bound by name so that onApplicationPause can schedule it through invoke.
void nextbuttonHiglight::awake() {
    bindMethod(kSelectthisObject, [this] { SelectthisObject(); });
}

// The mode is tested here, at the time of the call, so a delayed call does nothing if keyboard
// mode ended meanwhile. Without a button the object is still framed.
void nextbuttonHiglight::SelectthisObject() {
    if (!keyboardfocus::isKeyboardMode()) return;
    if (auto* button = object()->getComponent<engine::Button>()) button->select();
    keyboardfocus::placeFrame(object());
}

void nextbuttonHiglight::OnSubmit(engine::BaseEventData&) {
    if (keyboardfocus::isKeyboardMode()) keyboardfocus::resetFrame();
}

void nextbuttonHiglight::update() {
    if (!keyboardfocus::isKeyboardMode()) return;
    const engine::Input* in = engine::Input::of(engine());
    if (!in || !in->anyKey()) return;
    if (in->getKeyDown(KeyboardNavigationController::ChromReturn)) {
        keyboardfocus::resetFrame();
        engine::Object* selected = keyboardfocus::selectedObject(engine());
        // The selected button may be another object's; OnSubmit still runs on this component and
        // affects just the frame.
        if (selected && selected->getComponent<engine::Button>()) {
            engine::BaseEventData event;
            event.eventSystem = keyboardfocus::eventSystem(engine());
            OnSubmit(event);
        }
    }
    if (keyboardfocus::anyArrowDown(*in)) SelectthisObject();
}

void nextbuttonHiglight::onApplicationPause(bool paused) {
    if (!paused) {
        invoke(kSelectthisObject, kResumeSelectDelay);  // nothing outside keyboard mode
        return;
    }
    if (!keyboardfocus::isKeyboardMode()) return;
    if (auto* button = object()->getComponent<engine::Button>()) {
        // The button is notified directly, with an event built here, and the event system is not
        // asked to change its selection.
        engine::PointerEventData event;
        event.eventSystem = keyboardfocus::eventSystem(engine());
        button->onDeselect(event);
    }
    keyboardfocus::resetFrame();
}
