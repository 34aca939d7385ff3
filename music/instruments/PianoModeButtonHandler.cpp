/*
 * Announces a pressed tab's button on the shared event, unless nobody listens, and cuts a tab's
 * subject out of its object name.
 */
#include "music/instruments/PianoModeButtonHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

void PianoModeButtonHandler::onPointerDown(engine::PointerEventData&) {
    if (OnPianoModeBtnPlay->count() == 0) return;
    OnPianoModeBtnPlay->raise(object()->getComponent<engine::Button>());
}

std::string PianoModeButtonHandler::tabSubject(const std::string& tabName) {
    const size_t dash = tabName.find('-');
    if (dash == std::string::npos) return {};
    // "Tab-Dog-2" has dashes at 3 and 7, so 3 characters remain: "Dog".
    const size_t end = tabName.find('-', dash + 1);
    return tabName.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1);
}
