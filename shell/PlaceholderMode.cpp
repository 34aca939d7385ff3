/*
 * Enables the gameplay screen's close control at start, when that screen exists.
 */
#include "shell/PlaceholderMode.h"

#include "shell/GamePlayUI.h"

void PlaceholderMode::start() {
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->EnableCloseButton();
}
