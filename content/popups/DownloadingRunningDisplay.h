#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "DownloadingRunning": another download is already running. Shows the photo manager's
// progress every 0.25 s and closes itself when a picture download succeeds; a failed download
// leaves it open. Its "Main_Content/txt_currentDownload" and "Main_Content/txt_message" are
// set by the opener.
class DownloadingRunningDisplay : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Text> txt_percentage;
    engine::Ref<engine::Button> closeButton;

    void DisplayDownloadingProgressTextForImageBundle();
    void OnPhotoBundleDownloadCompleted(int ID, bool isSuccessfullyDownload);
    void OnClose();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};
