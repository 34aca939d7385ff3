/*
 * Keeps one stored value per mode toggle for the current child, "0" for shown and "1" for hidden,
 * along with a running count of the hidden ones. awake wires the toggles, start loads their states
 * while the handler is muted, and an accepted tap then updates the count and saves. Once the count
 * is one below the total, the toggle still on is locked.
 */
#include "parents/VisibleMode.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/profiles/MultiUserController.h"

using namespace downloadpopup;

void VisibleMode::awake() {
    // Found before anything else, since toggles() reads mainContainer and returns an empty list
    // without it: nothing would be joined and the total would be 0.
    mainContainer = engine::Ref<engine::Object>(object()->find("Panel"));
    for (engine::Toggle* toggle : toggles())
        toggle->onValueChanged.join([this, toggle](bool) { GamePlayModeVisible(toggle); }, this);
    totalGameModeOn = static_cast<int>(toggles().size());
    bindMethod("onClose", [] { backStep(true); });
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { OnCloseButtonPressed(close); });
}

void VisibleMode::onDestroy() {
    for (engine::Toggle* toggle : toggles()) toggle->onValueChanged.leaveAll(this);
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        unbindClick(close->getComponent<engine::Button>(), this);
}

std::vector<engine::Toggle*> VisibleMode::toggles() const {
    std::vector<engine::Toggle*> out;
    if (engine::Object* container = mainContainer.get())
        for (engine::Object* child : container->children())
            if (auto* toggle = child->getComponent<engine::Toggle>()) out.push_back(toggle);
    return out;
}

void VisibleMode::start() {
    // While this is false GamePlayModeVisible returns at once, so setting the toggles from stored
    // values neither saves nor counts as a tap.
    isEnableToClick = false;
    MultiUserController* profiles = MultiUserController::Instance();
    for (engine::Toggle* toggle : toggles()) {
        const int value = profiles->GetCurrentChildValueInt("is" + toggle->objectName());
        toggle->setIsOn(value == 0);
        if (value != 0 && ++countGameModeOff == totalGameModeOn - 1)
            onEnableDisableAllToggle(false);
    }
    isEnableToClick = true;
}

void VisibleMode::GamePlayModeVisible(engine::Toggle* toggle) {
    if (!isEnableToClick) return;
    if (!gateOpen()) {
        // A tap while the gate is closed is neither stored nor counted: the toggle goes back.
        toggle->setIsOnWithoutNotify(!toggle->isOn());
        return;
    }
    click();
    std::string value;
    if (toggle->isOn()) {
        // With 4 toggles and 3 off, turning one on gives 3 + 1 == 4: both toggles now on are
        // unlocked and the count drops to 2. Turning one off again makes it 3 == 4 - 1, which
        // locks the one left.
        if (countGameModeOff + 1 == totalGameModeOn) onEnableDisableAllToggle(true);
        --countGameModeOff;
        value = "0";
    } else {
        if (++countGameModeOff == totalGameModeOn - 1) onEnableDisableAllToggle(false);
        value = "1";
    }
    const std::string key = "is" + toggle->objectName();
    if (!MultiUserController::Instance()->SetCurrentChildModeValue(key, value, true))
        engine::Log::error("VisibleMode: " + key + " was not saved");
}

void VisibleMode::OnCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    closeGate();
    bounce(button);
    invoke("onClose", kCloseDelay);
}

void VisibleMode::onEnableDisableAllToggle(bool value) {
    for (engine::Toggle* toggle : toggles())
        if (toggle->isOn()) toggle->setInteractable(value);
}
