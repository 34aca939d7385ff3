/*
 * Closes the popup in two stages: a press shuts the gate and gives click and bounce feedback, then
 * Close runs by name after the delay.
 */
#include "content/popups/ConnectionError.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using namespace downloadpopup;

void ConnectionError::awake() {
    bindMethod("Close", [this] { Close(); });
    if (engine::Button* close = closeButton.get())
        bindClick(close, this, [this, close] { onCloseButtonPressed(close->object()); });
}

void ConnectionError::onDestroy() {
    unbindClick(closeButton.get(), this);
}

void ConnectionError::onCloseButtonPressed(engine::Object* currentItem) {
    // While the gate is closed further presses return here, so Close is not queued twice.
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(currentItem);
    invoke("Close", kCloseDelay);
}

void ConnectionError::Close() {
    backStep(true);
}
