/*
 * Listens to the screen stack while enabled and deactivates its own object when the reported name
 * contains neither permitted name.
 */
#include "foundation/device/DisableButtonChangeScreen.h"

#include "engine/core/Object.h"
#include "foundation/screens/StackManager.h"

void DisableButtonChangeScreen::onEnable() {
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& name) { onScreenChanged(name); }, this);
}

void DisableButtonChangeScreen::onDisable() {
    // Leaves by the same owner pointer that was given to join, so the lambda holding `this` is not
    // called while the component is disabled.
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
}

void DisableButtonChangeScreen::onScreenChanged(const std::string& screenName) {
    // Names may carry more around them ("MainScreen(Clone)"): containment is the rule.
    if (screenName.find("MainScreen") != std::string::npos ||
        screenName.find("ParentSectionPopUp") != std::string::npos)
        return;
    object()->setActive(false);
}
