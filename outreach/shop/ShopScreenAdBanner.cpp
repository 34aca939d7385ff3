/*
 * Ties the banner's buttons to delayed steps: a press that passes the input gate plays the click
 * step, closes the gate and schedules showURL or onClose by its bound name. The first item's link
 * is read once at start, and IsTspring carries the pressed button's choice across the delay to
 * showURL.
 */
#include "outreach/shop/ShopScreenAdBanner.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "outreach/ShopController.h"
#include "outreach/shop/ShopSteps.h"

void ShopScreenAdBanner::awake() {
    bindMethod("showURL", [this] { showURL(); });
    bindMethod("onClose", [] { downloadpopup::backStep(true); });
    shopsteps::bindPopupButtons(
        this, [this](engine::Object* button) { OnShopBtnClicked(button); },
        [this] { OnCloseBtnClicked(); });
}

void ShopScreenAdBanner::start() {
    if (ShopController* shop = ShopController::Instance.get().get()) UrlOpen = shop->getUrlByID(0);
}

void ShopScreenAdBanner::onDestroy() {
    shopsteps::unbindPopupButtons(this);
}

void ShopScreenAdBanner::OnShopBtnClicked(engine::Object* button) {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::click();
    // The gate is closed for 0.5 s and the link step is due after 0.2 s, inside that time.
    shopsteps::closeGate(kGateDelay);
    IsTspring = shopsteps::isMerchandiseButton(button);
    invoke("showURL", kLinkDelay);
}

void ShopScreenAdBanner::OnCloseBtnClicked() {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::click();
    invoke("onClose", kCloseDelay);
    shopsteps::closeGate(kGateDelay);
}

void ShopScreenAdBanner::showURL() {
    shopsteps::leaveForStore(*this, IsTspring, UrlOpen);
}
