/*
 * Shows the countdown text of MutliDownloadTimerController and closes itself once that text
 * becomes the end marker. A repeating tick, alive only while the popup is enabled, copies the text
 * and schedules the close. The buttons share one input gate: each handler returns if it is closed
 * and closes it for 0.5 s once a press is accepted.
 */
#include "content/popups/NextDownloadTimerPopup.h"

#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadPopupSteps.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/AppConfig.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"

using namespace downloadpopup;

void NextDownloadTimerPopup::awake() {
    bindMethod("DisplayNextDownloadTime", [this] { DisplayNextDownloadTime(); });
    bindMethod("closeSelf", [this] { closeSelf(); });
    bindClick(closeButton.get(), this, [this] { OnClose(); });
    bindClick(familyShareButton.get(), this, [this] { OnShareForFamily(); });
    bindClick(schoolShareButton.get(), this, [this] { OnShareForLocalSchool(); });
    bindClick(socialButton.get(), this, [this] { OnSocialProfile(); });
}

void NextDownloadTimerPopup::start() {
    if (engine::Object* shop = shopButtons.get())
        if (!linkSays(DownloadPopupLinks::isValidCountryForShop)) shop->setActive(false);
}

// The title is fetched before the tick is scheduled, because each tick builds its text from
// titleStr.
void NextDownloadTimerPopup::onEnable() {
    titleStr = LocaleManager::Instance()->GetTextFromID(headerTextTag);
    invokeRepeating("DisplayNextDownloadTime", 0, kProgressPeriod);
}

// Cancelling the pending close matters too: closeSelf() takes a forced step on the top of the
// stack, which could by then be another popup.
void NextDownloadTimerPopup::onDisable() {
    cancelInvoke("DisplayNextDownloadTime");
    cancelInvoke("closeSelf");
}

// The click handlers capture this, so they are removed under the same owner key before the popup
// goes away.
void NextDownloadTimerPopup::onDestroy() {
    unbindClick(closeButton.get(), this);
    unbindClick(familyShareButton.get(), this);
    unbindClick(schoolShareButton.get(), this);
    unbindClick(socialButton.get(), this);
}

void NextDownloadTimerPopup::DisplayNextDownloadTime() {
    const std::string& left = MutliDownloadTimerController::Instance()->displayTimeRemaining;
    if (engine::Text* timer = txt_Timer.get())
        timer->text = titleStr + " <color=#F13737>" + left + "</color>";
    // The marker is matched as text, so both classes must use the same constant. The isInvoking
    // test keeps a further call from scheduling a second close.
    if (left == MutliDownloadTimerController::kNextDownloadStart && !isInvoking("closeSelf")) {
        cancelInvoke("DisplayNextDownloadTime");
        invoke("closeSelf", kSelfCloseDelay);
    }
}

// Forced, so that a press which has just closed the gate can't swallow the automatic close.
void NextDownloadTimerPopup::closeSelf() {
    backStep(true);
}

void NextDownloadTimerPopup::OnClose() {
    if (!gateOpen()) return;
    click();
    // The unforced step needs an open gate, so it comes before closeGate().
    backStep(false);
    closeGate();
}

void NextDownloadTimerPopup::OnShareForFamily() {
    share(kShareForFamily);
}
void NextDownloadTimerPopup::OnShareForLocalSchool() {
    share(kShareForLocalSchool);
}

void NextDownloadTimerPopup::share(int place) {
    if (!gateOpen()) return;
    click();
    closeGate();
    if (const auto& onShare = DownloadPopupLinks::onNativeShare.get())
        onShare("", place);
    else
        engine::Log::info("NextDownloadTimerPopup: no share sheet for place " +
                          std::to_string(place));
}

void NextDownloadTimerPopup::OnSocialProfile() {
    if (!gateOpen()) return;
    click();
    // The gate closes before the services are looked up, so a failed attempt also holds off
    // further presses for 0.5 s.
    closeGate();
    auto* links = engine().service<engine::LinkOpener>();
    auto* config = engine().service<engine::AppConfig>();
    if (!links || !config) {
        engine::Log::error("No link opener to open the social profile");
        return;
    }
    if (auto opened = links->open(config->get(kSocialProfileUrlSetting), "social profile"); !opened)
        engine::Log::error("The social profile could not be opened: " + opened.error().message);
}
