/*
 * Leads on from a finished picture download, either to the picture picker or back to where more
 * can be chosen. Both handlers pass the shared gate first and then unwind the screen stack step by
 * step, checking what is shown before each optional step.
 */
#include "content/popups/DownloadCompletePopup.h"

#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

namespace {

// Gives null when the path is missing or its object has no button; root itself must not be null.
engine::Button* buttonAt(const engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void DownloadCompletePopup::awake() {
    bindClick(buttonAt(object(), kPlayNowPath), this, [this] { onOK(); });
    bindClick(buttonAt(object(), kMoreDownloadPath), this, [this] { OnClose(); });
}

void DownloadCompletePopup::onDestroy() {
    unbindClick(buttonAt(object(), kPlayNowPath), this);
    unbindClick(buttonAt(object(), kMoreDownloadPath), this);
}

void DownloadCompletePopup::DisableMoreDownloadOptions() {
    if (engine::Object* more = object()->find(kMoreDownloadPath)) more->setActive(false);
    if (engine::Object* play = object()->find(kPlayNowPath))
        play->transform().anchoredPosition = {0, 30};
}

void DownloadCompletePopup::onOK() {
    if (!gateOpen()) return;
    closeGate();
    click();
    backStep(true);  // this popup
    // This popup is already taken off, so the step now applies to the download screen beneath it.
    if (linkSays(DownloadPopupLinks::isImageDownloadScreenShown)) backStep(true);
    GameUIController* ui = GameUIController::Instance();
    if (ui->nextScreen_fromParentSection ==
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images) {
        if (linkSays(DownloadPopupLinks::isSettingPanelShown)) backStep(true);
        ui->gameModeName = "PictureMode";
        StackManager::Instance()->SpawnUIScreen("Select Category", false, true);
    }
}

void DownloadCompletePopup::OnClose() {
    if (!gateOpen()) return;
    click();
    backStep(false);  // this popup
    // topName is read after the first step, so it names the screen under this popup; another
    // screen there stays open.
    if (topName().find("DownloadProcessDisplayPopup") != std::string::npos) backStep(false);
    closeGate();
}
