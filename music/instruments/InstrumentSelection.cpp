/*
 * Falls back to the Button on its own object when btn_Tab is unset.
 */
#include "music/instruments/InstrumentSelection.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

void InstrumentSelection::awake() {
    if (!btn_Tab.get()) btn_Tab = object()->getComponent<engine::Button>();
}
