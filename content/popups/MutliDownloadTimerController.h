#pragma once

#include <string>

#include "foundation/screens/Singleton.h"

// The download throttle the download screens consult before a download. It never holds one
// back: `isDownloadAssetBundleForToday` is true from creation and nothing sets it false, so the
// countdown popup never opens and the countdown is never started.
class MutliDownloadTimerController : public Singleton<MutliDownloadTimerController> {
  public:
    static constexpr double kStartGameDelay = 2;
    static constexpr double kReadStoredDataDelay = 0.5;
    // What the countdown shows once the wait has run out.
    static constexpr const char* kNextDownloadStart = "NextDownloadStart";

    bool isGameStart = false;
    bool PauseCalled = false;
    bool isTimerRunning = false;
    bool isDownloadAssetBundleForToday = true;
    std::string displayTimeRemaining;
    // The real time (seconds since start-up) of the last counted download.
    double lastAssetBundleDate = 0;

    // Called by the content managers after a download a user asked for; counts nothing.
    void UpdateDownloadAssetBundleDate();
    void StartGame();
    void ReadStoredData();
    // One tick of the countdown: "mm:ss" until `lastAssetBundleDate`, then
    // "NextDownloadStart", the throttle opens and the countdown stops.
    void UpdateTimer();
    void StopTimer();
    void ResetDownload();

  protected:
    void serviceAwake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

  private:
    void away();
    void back();
};
