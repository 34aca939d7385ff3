/*
 * Forwards pointer and click input on the lock button to the music room. The click is joined in
 * awake with this component as its owner and left in onDestroy, so the button keeps no callback
 * into a destroyed component. Without a room the handlers do nothing.
 */
#include "music/instruments/PianoModeLockButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "music/instruments/Gameplay_NewPianoMode.h"

void PianoModeLockButton::awake() {
    if (auto* b = object()->getComponent<engine::Button>())
        b->onClick.join(
            [this] {
                if (auto* room = musicRoom.get()) room->OnLocksBtnClick(object());
            },
            this);
}

void PianoModeLockButton::onDestroy() {
    if (auto* b = object()->getComponent<engine::Button>()) b->onClick.leaveAll(this);
}

void PianoModeLockButton::onPointerDown(engine::PointerEventData&) {
    if (auto* room = musicRoom.get()) room->OnLocksBtnDown(object());
}

void PianoModeLockButton::onPointerUp(engine::PointerEventData&) {
    if (auto* room = musicRoom.get()) room->OnLockBtnUp();
}
