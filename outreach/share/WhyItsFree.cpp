/*
 * Shows the share buttons only under a parent's access and shares to the app named by the pressed
 * one. A press is checked, answered with a click and a bounce, and its button name stored; the
 * share itself runs after a delay and reads that name. The close button uses the same gate and
 * delay but needs no adult access.
 */
#include "outreach/share/WhyItsFree.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "outreach/NativeShareController.h"
#include "shell/GameUIController.h"

namespace {

constexpr const char* kCloseButton = "Btn_Close";

// Whether the screen holding `o` (its ancestor on the screen stack) is covered by adult access.
bool coveredScreenAbove(const engine::Object* o) {
    // Starts at the object itself and climbs to the root, so access held by any ancestor is
    // enough; a null object gives false.
    for (; o; o = o->parent())
        if (AdultAccess::covers(o)) return true;
    return false;
}

}  // namespace

void WhyItsFree::awake() {
    // The delayed calls below refer to these names, so the strings here and in invoke must match.
    bindMethod("onShare", [this] { onShare(); });
    bindMethod("Close", [] { downloadpopup::backStep(true); });
    if (engine::Object* buttons = object()->find(kButtons))
        for (engine::Object* b : buttons->children())
            downloadpopup::bindClick(b->getComponent<engine::Button>(), this,
                                     [this, b] { onShareClick(b); });
    if (engine::Object* close = object()->find(kCloseButton))
        downloadpopup::bindClick(close->getComponent<engine::Button>(), this,
                                 [this, close] { onCloseButtonPressed(close); });
}

void WhyItsFree::onDestroy() {
    if (engine::Object* buttons = object()->find(kButtons))
        for (engine::Object* b : buttons->children())
            downloadpopup::unbindClick(b->getComponent<engine::Button>(), this);
    if (engine::Object* close = object()->find(kCloseButton))
        downloadpopup::unbindClick(close->getComponent<engine::Button>(), this);
}

// The opener grants the screen right after opening it, after this strip was enabled: the
// buttons are settled again at the start step.
void WhyItsFree::onEnable() {
    showButtons();
}

void WhyItsFree::start() {
    showButtons();
}

bool WhyItsFree::sharesOffered() const {
    return coveredScreenAbove(object());
}

void WhyItsFree::showButtons() {
    const bool offered = sharesOffered();
    // The test covers direct children only: the "Buttons" group is switched as a whole, along with
    // anything else beside it. The close button is left out so that the screen can be closed
    // without access.
    for (engine::Object* child : object()->children())
        if (child->name() != kCloseButton) child->setActive(offered);
}

void WhyItsFree::onShareClick(engine::Object* button) {
    // Access is asked again at the press and not taken from the buttons being visible, as it may
    // have changed since they were last settled.
    if (!button || !downloadpopup::gateOpen() || !sharesOffered()) return;
    // Tested before the gate closes: an offline press gives no click or bounce and does not hold
    // up the next press.
    if (!GameUIController::Instance()->isInternetAvailable()) return;
    downloadpopup::closeGate(kGateDelay);
    downloadpopup::click();
    downloadpopup::bounce(button);
    // Kept in a member because onShare runs 0.5 s later. The gate is closed for the same 0.5 s,
    // which keeps a second press from replacing the name during the wait.
    SocialShare = button->name();
    invoke("onShare", kShareDelay);
}

void WhyItsFree::onShare() {
    // The service is looked up when the delay ends, not at the press; if there is none, the share
    // is dropped with a log entry.
    NativeShareController* share = NativeShareController::cached();
    if (!share) {
        engine::Log::error("WhyItsFree: no share service");
        return;
    }
    share->onNativeShare(SocialShare,
                         static_cast<int>(NativeShareController::nativeSharePlace::whyItsFree));
}

void WhyItsFree::onCloseButtonPressed(engine::Object* button) {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::closeGate(kGateDelay);
    downloadpopup::click();
    downloadpopup::bounce(button);
    invoke("Close", kCloseDelay);
}
