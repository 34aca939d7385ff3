#pragma once

#include "engine/core/Component.h"

// "DownloadCompletedPopup": a picture download has completed. Play now ("Main_Content/
// btn_PlayNow") closes the popup and the image download screen and, after a download started
// from the parents' area, the settings panel too, and opens the picture picker; more downloads
// ("Main_Content/btn_MoreDownload") closes only the popup (and a progress popup under it).
class DownloadCompletePopup : public engine::Component {
  public:
    static constexpr const char* kPlayNowPath = "Main_Content/btn_PlayNow";
    static constexpr const char* kMoreDownloadPath = "Main_Content/btn_MoreDownload";

    // Every picture pack is on the device: only play now is shown, moved to (0, 30).
    void DisableMoreDownloadOptions();
    void onOK();
    void OnClose();

  protected:
    void awake() override;
    void onDestroy() override;
};
