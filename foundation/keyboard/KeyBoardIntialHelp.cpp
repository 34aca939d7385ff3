#include "foundation/keyboard/KeyBoardIntialHelp.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardLinks.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"

namespace {
constexpr double kCloseInputLock = 0.5;
}

void KeyBoardIntialHelp::start() {
    // Shown once per launch: the flag lives as long as the main stage.
    KeyboardNavigationController::Instance()->isKeyBoardHelpShowingOnLaunch = false;
}

void KeyBoardIntialHelp::update() {
    const engine::Input* input = engine::Input::of(engine());
    if (!input || !input->anyKeyDown()) return;
    StackManager* stack = StackManager::cached();
    if (!stack || stack->GetPeekScreenName() != objectName()) return;
    stack->OnBackButtonPressed(false);
    // Also when the back step was refused by a closed gate: the gate stays shut 0.5 s more.
    InputController::Instance()->DisableInputForDelay(kCloseInputLock);
}

void KeyBoardIntialHelp::onDisable() {
    if (auto& help = KeyboardLinks::InitialHelp.get()) help();
}
