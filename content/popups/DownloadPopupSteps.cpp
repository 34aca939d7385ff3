/*
 * Wraps the audio, input, animation and screen-stack singletons in short free functions, so that a
 * popup handler reads as a sequence of steps. Functions that take a widget do nothing when it is
 * null, so a template may leave a control unset.
 */
#include "content/popups/DownloadPopupSteps.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"

namespace downloadpopup {

bool gateOpen() {
    return InputController::canInput();
}

void click() {
    AudioManager::Instance()->PlayButtonClickSound();
}

void closeGate(double seconds) {
    InputController::Instance()->DisableInputForDelay(seconds);
}

void backStep(bool forced) {
    StackManager::Instance()->OnBackButtonPressed(forced);
}

void bounce(engine::Object* control) {
    if (control) CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
}

std::string topName() {
    return StackManager::Instance()->GetPeekScreenName();
}

std::string percentText(float progress) {
    // Rounds to the nearest whole number, halves away from zero: 41.4 gives "41%" and 41.5 gives
    // "42%".
    return std::to_string(static_cast<long>(std::lround(progress))) + "%";
}

void showPercent(engine::Text* target, float progress) {
    if (target) target->text = percentText(progress);
}

void bindClick(engine::Button* button, const engine::Component* owner,
               std::function<void()> handler) {
    if (button) button->onClick.join(std::move(handler), owner);
}

void unbindClick(engine::Button* button, const engine::Component* owner) {
    // The owner is the key that bindClick joined under, so both calls need the same pointer.
    if (button) button->onClick.leaveAll(owner);
}

}  // namespace downloadpopup
