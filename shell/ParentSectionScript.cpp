#include "shell/ParentSectionScript.h"

#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"

void ParentSectionScript::awake() {
    if (engine::Button* close = closeButton.get())
        close->onClick.join([this] { onCloseButtonClick(); }, this);
}

void ParentSectionScript::onDestroy() {
    if (engine::Button* close = closeButton.get()) close->onClick.leaveAll(this);
}

void ParentSectionScript::onCloseButtonClick() {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StackManager::Instance()->OnBackButtonPressed(false);
}
