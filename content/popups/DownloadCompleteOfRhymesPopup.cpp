/*
 * Lets either button close the popup through one shared path: OnClose gives the feedback and
 * schedules onBackClick by name, which takes the back step.
 */
#include "content/popups/DownloadCompleteOfRhymesPopup.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using namespace downloadpopup;

void DownloadCompleteOfRhymesPopup::awake() {
    bindMethod("onBackClick", [this] { onBackClick(); });
    if (engine::Button* ok = okButton.get())
        bindClick(ok, this, [this, ok] { onOK(ok->object()); });
    if (engine::Button* close = closeButton.get())
        bindClick(close, this, [this, close] { OnClose(close->object()); });
}

void DownloadCompleteOfRhymesPopup::onDestroy() {
    unbindClick(okButton.get(), this);
    unbindClick(closeButton.get(), this);
}

void DownloadCompleteOfRhymesPopup::onOK(engine::Object* currentItem) {
    // Passing on the pressed object makes the OK button bounce, not the close button.
    OnClose(currentItem);
}

void DownloadCompleteOfRhymesPopup::OnClose(engine::Object* currentItem) {
    // The gate is shut before the delayed close is scheduled, so presses on either button
    // meanwhile are ignored.
    if (!gateOpen()) return;
    closeGate();
    bounce(currentItem);
    click();
    invoke("onBackClick", kBounceCloseDelay);
}

void DownloadCompleteOfRhymesPopup::onBackClick() {
    backStep(true);
}
