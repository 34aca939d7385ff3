/*
 * Tracks whether the app is in front and formats a countdown from the engine's real-time clock.
 * Pause and focus changes both end in away() or back(), which do nothing until StartGame() has
 * run, 2 s after start(). UpdateTimer() has no effect while isTimerRunning is false.
 */
#include "content/popups/MutliDownloadTimerController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

void MutliDownloadTimerController::serviceAwake() {
    nameAfterService();
    bindMethod("StartGame", [this] { StartGame(); });
    bindMethod("ReadStoredData", [this] { ReadStoredData(); });
}

void MutliDownloadTimerController::start() {
    lastAssetBundleDate = engine().clock().realtimeSinceStartup();
    invoke("StartGame", kStartGameDelay);
}

void MutliDownloadTimerController::UpdateDownloadAssetBundleDate() {}

void MutliDownloadTimerController::StartGame() {
    isGameStart = true;
}

void MutliDownloadTimerController::ReadStoredData() {}

void MutliDownloadTimerController::onApplicationPause(bool paused) {
    if (paused)
        away();
    else
        back();
}

void MutliDownloadTimerController::onApplicationFocus(bool focused) {
    if (focused)
        back();
    else
        away();
}

void MutliDownloadTimerController::away() {
    if (isGameStart) PauseCalled = true;
}

// Pause and focus may both report one return; setting the flag twice changes nothing. The delayed
// read is queued only while the throttle is closed.
void MutliDownloadTimerController::back() {
    if (!isGameStart) return;
    PauseCalled = false;
    if (!isDownloadAssetBundleForToday) invoke("ReadStoredData", kReadStoredDataDelay);
}

void MutliDownloadTimerController::UpdateTimer() {
    if (!isTimerRunning) return;
    const double left = lastAssetBundleDate - engine().clock().realtimeSinceStartup();
    if (left <= 0) {
        displayTimeRemaining = kNextDownloadStart;
        ResetDownload();
        StopTimer();
        return;
    }
    // Rounding up keeps "00:00" off the display: 0.2 s left gives "00:01", and 61.2 s gives 62,
    // shown as "01:02". Minutes don't roll into hours, so 3600 s reads "60:00".
    const long seconds = static_cast<long>(std::ceil(left));
    // Room for any long, so that no wait can cut the text.
    char text[48];
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    displayTimeRemaining = text;
}

void MutliDownloadTimerController::StopTimer() {
    isTimerRunning = false;
}

void MutliDownloadTimerController::ResetDownload() {
    isDownloadAssetBundleForToday = true;
}
