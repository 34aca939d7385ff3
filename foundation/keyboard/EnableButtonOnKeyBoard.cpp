/*
 * Checks keyboard mode at the moment of showing; an object without a button component is left
 * alone.
 */
#include "foundation/keyboard/EnableButtonOnKeyBoard.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/keyboard/KeyboardNavigationController.h"

void EnableButtonOnKeyBoard::onEnable() {
    if (!KeyboardNavigationController::isKeyBoardNavigation) return;
    if (auto* button = object()->getComponent<engine::Button>()) button->setEnabled(true);
}
