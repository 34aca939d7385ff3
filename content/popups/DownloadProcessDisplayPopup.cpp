/*
 * Runs a popup that refreshes a percentage on a timer and offers two ways out. The refresh is
 * bound, scheduled and cancelled by name, so the strings in awake, start and onDisable must match.
 * Both button handlers do nothing while the input gate is closed.
 */
#include "content/popups/DownloadProcessDisplayPopup.h"

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

void DownloadProcessDisplayPopup::awake() {
    bindMethod("DisplayDownloadingProgressTextForImageBundle",
               [this] { DisplayDownloadingProgressTextForImageBundle(); });
    bindClick(playButton.get(), this, [this] { onPlayOtherMode(); });
    bindClick(closeButton.get(), this, [this] { OnClose(); });
}

void DownloadProcessDisplayPopup::start() {
    invokeRepeating("DisplayDownloadingProgressTextForImageBundle", 0, kProgressPeriod);
}

void DownloadProcessDisplayPopup::onDisable() {
    cancelInvoke("DisplayDownloadingProgressTextForImageBundle");
}

void DownloadProcessDisplayPopup::onDestroy() {
    unbindClick(playButton.get(), this);
    unbindClick(closeButton.get(), this);
}

void DownloadProcessDisplayPopup::DisplayDownloadingProgressTextForImageBundle() {
    const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    // Without a photo manager the text reads "0%".
    showPercent(txt_percentage.get(), photos ? photos->downloadingProgress : 0);
}

void DownloadProcessDisplayPopup::onPlayOtherMode() {
    if (!gateOpen()) return;
    click();
    GameUIController::_selectCategoryOpenFrom = GameUIController::SELECTCATEGORY_OPENFROM::None;
    backStep(true);  // this popup
    // A shown settings panel takes a back step of its own, making three in all; an empty link
    // counts as not shown and leaves two.
    if (linkSays(DownloadPopupLinks::isSettingPanelShown)) backStep(true);
    backStep(false);  // the screen it was opened over
    GameUIController::Instance()->gameModeName = "PictureMode";
    StackManager::Instance()->SpawnUIScreen("Select Category", false, true);
    // Comes last, because the unforced back step above does not pass a closed gate.
    closeGate();
}

void DownloadProcessDisplayPopup::OnClose() {
    if (!gateOpen()) return;
    click();
    backStep(false);
    closeGate();
}
