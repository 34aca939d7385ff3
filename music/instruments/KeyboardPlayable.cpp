/*
 * Plays an instrument part by sending its handlers the pointer events of a touch. The button's
 * onClick runs press, which sends enter and down and schedules release, which sends up and exit.
 * The flag down_ pairs the two when the part is pressed again or disabled midway.
 */
#include "music/instruments/KeyboardPlayable.h"

#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectLayout.h"

namespace {
constexpr const char* kRelease = "release";
constexpr double kTouchSeconds = 0.15;
// The pointer id of the keyboard's touches: no mouse button or finger has it.
constexpr int kKeyboardPointer = -100;

// A finger at the part's centre: it hits what a finger there would (a drum's skin), or the part.
engine::PointerEventData touchAt(engine::Object& part) {
    engine::PointerEventData p;
    engine::EventSystem& events = engine::EventSystem::ensure(part.engine());
    p.eventSystem = &events;
    p.pointerId = kKeyboardPointer;
    p.position = engine::screenRect(&part).center();
    p.pressPosition = p.position;
    engine::Object* hit = events.raycast(p.position);
    // The ray may meet nothing, or something lying over the part; the part itself then counts as
    // hit.
    if (!hit || (hit != &part && !hit->isChildOf(&part))) hit = &part;
    p.pointerCurrentRaycast = hit;
    p.pointerPressRaycast = hit;
    p.pointerEnter = &part;
    return p;
}
}  // namespace

KeyboardPlayable* KeyboardPlayable::ensure(engine::Object& part) {
    if (auto* playable = part.getComponent<KeyboardPlayable>()) return playable;
    return part.addComponent<KeyboardPlayable>();
}

void KeyboardPlayable::awake() {
    Button::awake();
    transition = Transition::None;  // the part shows its own pressed look
    bindMethod(kRelease, [this] { release(); });
    onClick.join([this] { press(); }, this);
}

void KeyboardPlayable::onDisable() {
    // Lifts a touch still held, so the part is not left pressed when it is hidden.
    release();
    Button::onDisable();
}

void KeyboardPlayable::press() {
    // A second submit within 0.15 s ends the first touch early, so the handlers see down, up,
    // down.
    if (down_) release();
    engine::Object& part = *object();
    engine::PointerEventData p = touchAt(part);
    engine::ExecuteEvents::execute<engine::IPointerEnterHandler>(
        &part, [&](engine::IPointerEnterHandler& h) { h.onPointerEnter(p); });
    engine::ExecuteEvents::execute<engine::IPointerDownHandler>(
        &part, [&](engine::IPointerDownHandler& h) {
            // As a button, this component handles pointer-down too; it is skipped so that only the
            // part's other handlers get the event.
            if (&h != static_cast<engine::IPointerDownHandler*>(this)) h.onPointerDown(p);
        });
    down_ = true;
    cancelInvoke(kRelease);
    invoke(kRelease, kTouchSeconds);
}

void KeyboardPlayable::release() {
    if (!down_) return;
    // Cleared before the handlers run: one that disables the part comes back here through
    // onDisable and must find nothing to do.
    down_ = false;
    cancelInvoke(kRelease);
    engine::Object& part = *object();
    engine::PointerEventData p = touchAt(part);
    engine::ExecuteEvents::execute<engine::IPointerUpHandler>(
        &part, [&](engine::IPointerUpHandler& h) {
            if (&h != static_cast<engine::IPointerUpHandler*>(this)) h.onPointerUp(p);
        });
    engine::ExecuteEvents::execute<engine::IPointerExitHandler>(
        &part, [&](engine::IPointerExitHandler& h) { h.onPointerExit(p); });
}
