/*
 * Raises the object's Button as an event on pointer down, and skips the component lookup when
 * nobody has joined.
 */
#include "music/instruments/PianoModeButtonHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

void PianoModeButtonHandler::onPointerDown(engine::PointerEventData&) {
    if (OnPianoModeBtnPlay->count() == 0) return;
    OnPianoModeBtnPlay->raise(object()->getComponent<engine::Button>());
}
