/*
 * Holds one class-wide flag that opens and closes input, with a coroutine that opens it again
 * after a delay. The calls that set the flag first stop a pending re-opening, so the latest call
 * decides. Each frame a fresh Escape press is passed to handleBackKey.
 */
#include "foundation/input/InputController.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {
constexpr const char* kEnableInputAfterDelay = "EnableInputAfterDelay";
}

engine::ClassWide<bool> InputController::_canInput{true};
engine::ClassWide<engine::Event<bool>> InputController::OnBackButtonPressedEvent;

void InputController::DisableInputForDelay(double delay) {
    // Without this, a 0.5 s closing followed 0.3 s later by a 2 s one would open at 0.5 s instead
    // of 2.3 s.
    stopCoroutine(kEnableInputAfterDelay);
    if (delay <= 0) {
        _canInput = true;  // the re-opening would end at its first test
        return;
    }
    _canInput = false;
    startCoroutine(kEnableInputAfterDelay, EnableInputAfterDelay(delay));
}

void InputController::DisableInputForDelayKeyBoard(double delay) {
    DisableInputForDelay(delay);
}

void InputController::DisableInput() {
    stopCoroutine(kEnableInputAfterDelay);
    _canInput = false;
}

void InputController::EnableInput() {
    stopCoroutine(kEnableInputAfterDelay);
    _canInput = true;
}

engine::Co InputController::EnableInputAfterDelay(double delay) {
    // The deadline is fixed once, so uneven frames add no drift; the gate opens in the first frame
    // at or past it.
    const double deadline = engine().clock().realtimeSinceStartup() + delay;
    while (engine().clock().realtimeSinceStartup() < deadline) co_await engine::nextFrame();
    _canInput = true;
}

void InputController::handleBackKey() {
    if (!canInput() || IsIntialHelpEnable || OnBackButtonPressedEvent->count() == 0) return;
    OnBackButtonPressedEvent->raise(false);
}

void InputController::update() {
    // Escape is the system back button on a phone and Esc on a keyboard.
    if (engine::Input::install(engine()).getKeyDown(engine::KeyCode::Escape)) handleBackKey();
}
