#include "outreach/MoreAppsInitialHelp.h"

#include "engine/core/Object.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"
#include "shell/ParentSectionScript.h"

engine::Object* MoreAppsInitialHelp::menuButton() const {
    MainScreen* menu = MainScreen::Instance->get();
    return menu ? menu->MoreAppButton.get() : nullptr;
}

void MoreAppsInitialHelp::followMainButton() {
    GameUIController* ui = GameUIController::Instance();
    StackManager* stack = StackManager::Instance();
    if (!ui || !stack) return;
    ui->NextOpen_ParentShareScreen = GameUIController::NEXTOPEN_PARENTSHARESCREEN::MoreApps;
    // The way the menu's own other-apps button goes: a route left from earlier in the run
    // (a picture download, say) must not take the gate elsewhere.
    ui->nextScreen_fromParentSection = GameUIController::NEXTSCREEN_FROMPARENTSECTION::MoreApps;
    engine::Object* gate = stack->SpawnUIScreen("ParentSectionPopUp");
    if (auto* script = gate ? gate->getComponent<ParentSectionScript>() : nullptr)
        script->txtCurrentOpenScreen = "MoreApps";
}
