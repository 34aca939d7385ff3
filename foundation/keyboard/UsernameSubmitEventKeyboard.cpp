/*
 * Makes Enter on a drop-down toggle between showing a backdrop and closing the list. The
 * backdrop's active state is the only record of whether the list counts as open, so OnSubmit and
 * CloseDropDown both decide by it.
 */
#include "foundation/keyboard/UsernameSubmitEventKeyboard.h"

#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardFocus.h"

namespace {
constexpr const char* kBackdrop = "Img-BlackBG";
constexpr double kCloseInputLock = 0.5;

bool isShown(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}
}  // namespace

// Without a parent or a matching object the reference is null, and Enter then does no more than
// remove the frame.
void UsernameSubmitEventKeyboard::onEnable() {
    engine::Object* parent = object()->parent();
    Img_BlackBG = parent ? parent->find(kBackdrop) : nullptr;
}

void UsernameSubmitEventKeyboard::OnSubmit(engine::BaseEventData&) {
    if (!keyboardfocus::isKeyboardMode()) return;
    keyboardfocus::resetFrame();
    if (!InputController::canInput() || !Img_BlackBG) return;
    // One or the other: the Enter that shows the backdrop must not close the list again.
    if (!isShown(Img_BlackBG)) {
        Img_BlackBG->setActive(true);
        AudioManager::Instance()->PlayButtonClickSound();
    } else {
        CloseDropDown();
    }
}

void UsernameSubmitEventKeyboard::CloseDropDown() {
    if (!isShown(Img_BlackBG) || !InputController::canInput()) return;
    // Comes after the canInput test above, which would otherwise fail on this very lock. A second
    // close within 0.5 s returns there.
    InputController::Instance()->DisableInputForDelay(kCloseInputLock);
    AudioManager::Instance()->PlayButtonClickSound();
    Img_BlackBG->setActive(false);
    if (engine::Dropdown* dropdown = DropDownBtn.get()) dropdown->hide();
}
