/*
 * Turns left clicks and submits into onClick; both go through press, which ignores an inactive or
 * non-interactable button.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.raise();
}

void Button::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    press();
}

void Button::onSubmit(BaseEventData&) {
    submit();
}

void Button::submit() {
    // Repeats the test in press so that a blocked button does not flash either.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    flashPressed();
    press();
}

}  // namespace engine
