#include "shell/QuitGamePopup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"

void QuitGamePopup::awake() {
    bindMethod("quitGame", [this] { quitGame(); });
    bindMethod("stayInGame", [this] { stayInGame(); });
    if (engine::Button* yes = yesButton.get())
        yes->onClick.join([this] { onYesButtonClick(); }, this);
    if (engine::Button* no = noButton.get()) no->onClick.join([this] { onNoButtonClick(); }, this);
}

void QuitGamePopup::onDestroy() {
    if (engine::Button* yes = yesButton.get()) yes->onClick.leaveAll(this);
    if (engine::Button* no = noButton.get()) no->onClick.leaveAll(this);
}

void QuitGamePopup::onYesButtonClick() {
    // Like "no", a press while the input gate is shut (the popup still dropping in, a press
    // just taken) does nothing.
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    invoke("quitGame", kQuitDelay);
}

void QuitGamePopup::onNoButtonClick() {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // Keeps the gate closed for as long as the back step is pending, so a second tap on no stops
    // at the check above.
    InputController::Instance()->DisableInputForDelay(kStayDelay);
    invoke("stayInGame", kStayDelay);
}

void QuitGamePopup::quitGame() {
    engine().quit(0);
}

void QuitGamePopup::stayInGame() {
    // The popup is the top screen; the back step passes the gate this popup just closed.
    StackManager::Instance()->OnBackButtonPressed(true);
}
