/*
 * Joins the two buttons of the review prompt to their actions and leaves them again when the popup
 * is destroyed. Both actions do nothing while input is blocked; otherwise they click and step back
 * on the screen stack, and the rate action also opens the shared rating screen.
 */
#include "outreach/rating/ReviewAndSupportPopup.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"

void ReviewAndSupportPopup::awake() {
    if (engine::Button* rate = rateButton.get())
        rate->onClick.join([this] { OnSharebuttonClick(); }, this);
    if (engine::Button* close = closeButton.get())
        close->onClick.join([this] { OnClosebuttonClick(); }, this);
}

void ReviewAndSupportPopup::onDestroy() {
    if (engine::Button* rate = rateButton.get()) rate->onClick.leaveAll(this);
    if (engine::Button* close = closeButton.get()) close->onClick.leaveAll(this);
}

// After the back step only the local stack pointer and the audio singleton are used, no member of
// this popup, so the rest does not depend on the popup still being there. The back step has to
// come before OpenRateUS: taken afterwards, it could act on the newly opened screen instead.
void ReviewAndSupportPopup::OnSharebuttonClick() {
    if (!InputController::canInput()) return;
    // The hand is part of this popup: hidden before the back step takes the popup away.
    if (engine::Object* hand = HandClickAnimation.get()) hand->setActive(false);
    StackManager* stack = StackManager::Instance();
    stack->OnBackButtonPressed(true);
    AudioManager::Instance()->PlayButtonClickSound();
    stack->OpenRateUS();
}

void ReviewAndSupportPopup::OnClosebuttonClick() {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StackManager::Instance()->OnBackButtonPressed(true);
}
