/*
 * Shows picture progress on a timer and closes by the user's tap or by the photo manager's
 * completion event. Listening and refreshing both end in onDisable, while the button stays bound
 * until onDestroy.
 */
#include "content/popups/DownloadingRunningDisplay.h"

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace downloadpopup;

void DownloadingRunningDisplay::awake() {
    bindMethod("DisplayDownloadingProgressTextForImageBundle",
               [this] { DisplayDownloadingProgressTextForImageBundle(); });
    bindClick(closeButton.get(), this, [this] { OnClose(); });
}

void DownloadingRunningDisplay::onEnable() {
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().join(
        [this](int id, bool ok) { OnPhotoBundleDownloadCompleted(id, ok); }, this);
}

void DownloadingRunningDisplay::start() {
    invokeRepeating("DisplayDownloadingProgressTextForImageBundle", 0, kProgressPeriod);
}

void DownloadingRunningDisplay::onDisable() {
    // A popup that went on listening while disabled would answer a later success by stepping back
    // from whatever screen is then on top.
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().leaveAll(this);
    cancelInvoke("DisplayDownloadingProgressTextForImageBundle");
}

void DownloadingRunningDisplay::onDestroy() {
    unbindClick(closeButton.get(), this);
}

void DownloadingRunningDisplay::DisplayDownloadingProgressTextForImageBundle() {
    const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    showPercent(txt_percentage.get(), photos ? photos->downloadingProgress : 0);
}

// Tests no gate, since an event and not a tap brings it here, and forces the step for the same
// reason. The id is ignored, so the success of any picture closes the popup.
void DownloadingRunningDisplay::OnPhotoBundleDownloadCompleted(int, bool isSuccessfullyDownload) {
    if (!isSuccessfullyDownload) return;
    click();
    backStep(true);  // this popup is on top
    closeGate();
}

void DownloadingRunningDisplay::OnClose() {
    if (!gateOpen()) return;
    click();
    backStep(false);
    closeGate();
}
