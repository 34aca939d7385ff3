#include "content/popups/NoInternetConnectionErrorPopup.h"

#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using namespace downloadpopup;

void NoInternetConnectionErrorPopup::awake() {
    bindMethod("onBackClick", [this] { onBackClick(); });
    if (engine::Button* close = closeButton.get())
        bindClick(close, this, [this, close] { OnClose(close->object()); });
}

void NoInternetConnectionErrorPopup::onDestroy() {
    unbindClick(closeButton.get(), this);
}

void NoInternetConnectionErrorPopup::OnClose(engine::Object* currentItem) {
    if (!gateOpen()) return;
    // This popup is the top, so over the image download screen the step closes the popup
    // itself at once and the download screen stays; the delayed close below then belongs to a
    // destroyed popup and is dropped.
    if (linkSays(DownloadPopupLinks::isImageDownloadScreenShown)) backStep(true);
    if (topName() == "DownloadProcessDisplayPopup") backStep(true);
    closeGate();
    bounce(currentItem);
    click();
    invoke("onBackClick", kBounceCloseDelay);
}

void NoInternetConnectionErrorPopup::onBackClick() {
    backStep(true);
}
