/*
 * Connects the share suggestion's two buttons, found by path under the popup, to sharing and to
 * stepping back. Both actions first ask the gate shared by the download popup steps, and the share
 * action also closes it for a moment.
 */
#include "outreach/share/WayToSupportShare.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "outreach/NativeShareController.h"

namespace {

constexpr const char* kShareButton = "Panel/Btn_Share";
constexpr const char* kCloseButton = "Panel/Btn_Close";

// Gives null both when the path is not found and when the object there has no Button.
engine::Button* buttonAt(engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void WayToSupportShare::awake() {
    downloadpopup::bindClick(buttonAt(object(), kShareButton), this,
                             [this] { OnSharebuttonClick(); });
    downloadpopup::bindClick(buttonAt(object(), kCloseButton), this,
                             [this] { OnClosebuttonClick(); });
}

void WayToSupportShare::onDestroy() {
    // The buttons are looked up again by path, not remembered, so they must keep their names and
    // places until the popup is destroyed.
    downloadpopup::unbindClick(buttonAt(object(), kShareButton), this);
    downloadpopup::unbindClick(buttonAt(object(), kCloseButton), this);
}

void WayToSupportShare::OnSharebuttonClick() {
    if (!downloadpopup::gateOpen()) return;
    // Closed before the share starts, so a quick second press within 0.5 s does not ask for
    // another share. With no share service the press still clicks and holds the gate, and only the
    // log tells of it.
    downloadpopup::closeGate(kGateDelay);
    downloadpopup::click();
    if (NativeShareController* share = NativeShareController::cached())
        share->onNativeShareWithImage();
    else
        engine::Log::error("WayToSupportShare: no share service");
}

void WayToSupportShare::OnClosebuttonClick() {
    if (!downloadpopup::gateOpen()) return;
    downloadpopup::click();
    downloadpopup::backStep(false);
}
