/*
 * Shows a running rhyme download and closes in two stages: OnClose gives the feedback and
 * schedules onBackClick by name, and onBackClick leaves the stack. The progress comes through a
 * link instead of from the rhymes library directly.
 */
#include "content/popups/DownloadProcessOfRhymesPopup.h"

#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace downloadpopup;

void DownloadProcessOfRhymesPopup::awake() {
    bindMethod("DisplayDownloadingProgressTextForRhymesBundle",
               [this] { DisplayDownloadingProgressTextForRhymesBundle(); });
    bindMethod("onBackClick", [this] { onBackClick(); });
    if (engine::Button* close = closeButton.get())
        bindClick(close, this, [this, close] { OnClose(close->object()); });
}

void DownloadProcessOfRhymesPopup::start() {
    invokeRepeating("DisplayDownloadingProgressTextForRhymesBundle", 0, kProgressPeriod);
}

void DownloadProcessOfRhymesPopup::onDisable() {
    cancelInvoke("DisplayDownloadingProgressTextForRhymesBundle");
}

void DownloadProcessOfRhymesPopup::onDestroy() {
    unbindClick(closeButton.get(), this);
}

void DownloadProcessOfRhymesPopup::DisplayDownloadingProgressTextForRhymesBundle() {
    const auto& progress = DownloadPopupLinks::rhymesDownloadingProgress.get();
    // An unset link shows "0%".
    showPercent(txt_percentage.get(), progress ? progress() : 0);
}

void DownloadProcessOfRhymesPopup::OnClose(engine::Object* currentItem) {
    if (!gateOpen()) return;
    // The gate stays closed for 0.5 s, longer than the 0.4 s to onBackClick, so a second tap
    // cannot schedule another close.
    closeGate();
    bounce(currentItem);
    click();
    invoke("onBackClick", kBounceCloseDelay);
}

void DownloadProcessOfRhymesPopup::onBackClick() {
    // Forced, because the gate closed by OnClose is still shut at this moment.
    backStep(true);
}
