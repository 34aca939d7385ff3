#include "outreach/rating/RateUs_Game.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"

void RateUs_Game::awake() {
    bindMethod("OnClose", [this] { OnClose(); });
    if (engine::Button* rate = rateButton.get())
        rate->onClick.join([this, rate] { onRateUsButtonClick(rate->object()); }, this);
    if (engine::Button* close = closeButton.get())
        close->onClick.join([this, close] { onCloseButtonClicked(close->object()); }, this);
}

void RateUs_Game::onDestroy() {
    if (engine::Button* rate = rateButton.get()) rate->onClick.leaveAll(this);
    if (engine::Button* close = closeButton.get()) close->onClick.leaveAll(this);
}

// What both buttons do first: nothing while the gate is shut, else the menu's badges, the
// bounce and the click; the popup closes 0.4 s later. The rate button's hand goes before the
// bounce: a hidden hand settles its button, which would cut the bounce short.
bool RateUs_Game::pressed(engine::Object* button, bool hideHand) {
    if (!InputController::canInput()) return false;
    if (hideHand)
        if (engine::Object* hand = HandClickAnimation.get()) hand->setActive(false);
    if (MainScreen* menu = MainScreen::Instance->get()) menu->SetBadgeAnimation();
    GameUIController::Instance()->Object_Scale_Animation(button, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    invoke("OnClose", kCloseDelay);
    return true;
}

void RateUs_Game::onRateUsButtonClick(engine::Object* button) {
    if (!pressed(button, true)) return;
    // A delayed call on the stack's own object, so that it runs after this popup is gone.
    StackManager::Instance()->invoke("OpenRateUS", kOpenRateUsDelay);
}

void RateUs_Game::onCloseButtonClicked(engine::Object* button) {
    (void)pressed(button, false);
}

void RateUs_Game::OnClose() {
    StackManager::Instance()->OnBackButtonPressed(true);
}
