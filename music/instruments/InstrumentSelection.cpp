/*
 * Finds a tab's button on first request and keeps it for later calls.
 */
#include "music/instruments/InstrumentSelection.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

engine::Button* InstrumentSelection::tab() {
    if (!btn_Tab.get()) btn_Tab = object()->getComponent<engine::Button>();
    return btn_Tab.get();
}

void InstrumentSelection::awake() {
    tab();
}
