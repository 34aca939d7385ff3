/*
 * Supplies the two steps MenuButtonHint leaves open: which menu button is lifted, and where the
 * main button leads once the hint has closed.
 */
#include "outreach/FollowUsInitialHelpPopup.h"

#include "engine/core/Object.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"

engine::Object* FollowUsInitialHelpPopup::menuButton() const {
    MainScreen* menu = MainScreen::Instance->get();
    return menu ? menu->buttonSettings.get() : nullptr;
}

void FollowUsInitialHelpPopup::followMainButton() {
    GameUIController* ui = GameUIController::Instance();
    StackManager* stack = StackManager::Instance();
    if (!ui || !stack) return;
    // Both routing fields are set before the gate is spawned, so a route left from an earlier
    // visit does not remain in force.
    ui->NextOpen_ParentShareScreen = GameUIController::NEXTOPEN_PARENTSHARESCREEN::SettingScreen;
    ui->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::SettingScreen;
    stack->SpawnUIScreen("ParentSectionPopUp");
}
