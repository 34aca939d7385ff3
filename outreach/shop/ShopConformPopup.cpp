/*
 * Holds back the two outcomes of the shop's confirmation, leaving for a store or stepping back,
 * until the pressed button has bounced. A press closes the gate and starts a named delayed call;
 * the link call uses the choice stored at the press.
 */
#include "outreach/shop/ShopConformPopup.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "outreach/shop/ShopSteps.h"

void ShopConformPopup::awake() {
    bindMethod("showURL", [this] { showURL(); });
    bindMethod("CloseInvoke", [] { downloadpopup::backStep(true); });
    shopsteps::bindPopupButtons(
        this, [this](engine::Object* button) { onLinkButtonClick(button); },
        [this, close = object()->find("Panel/Btn_Close")] { OnClose(close); });
}

void ShopConformPopup::onDestroy() {
    shopsteps::unbindPopupButtons(this);
}

void ShopConformPopup::onLinkButtonClick(engine::Object* button) {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::bounce(button);
    // The gate stays closed for 0.9 s but the action runs after 0.2 s, so presses are still
    // refused for 0.7 s after it.
    shopsteps::closeGate(kGateDelay);
    downloadpopup::click();
    // Decided now because showURL does not receive the button and reads only this flag.
    IsTspring = shopsteps::isMerchandiseButton(button);
    invoke("showURL", kCloseDelay);
}

void ShopConformPopup::OnClose(engine::Object* button) {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::bounce(button);
    shopsteps::closeGate(kGateDelay);
    downloadpopup::click();
    invoke("CloseInvoke", kCloseDelay);
}

void ShopConformPopup::showURL() {
    // UrlOpen is read only here: the Shop tab fills it in after the popup has opened, so it is not
    // yet set in awake.
    shopsteps::leaveForStore(*this, IsTspring, UrlOpen);
}
