#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "DownloadProcessDisplayPopup": a picture download is running. Shows the photo manager's
// progress every 0.25 s; play takes the child to the picture picker with what is already on the
// device while the download goes on; close only closes the popup.
class DownloadProcessDisplayPopup : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Text> txt_percentage;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> closeButton;

    void DisplayDownloadingProgressTextForImageBundle();
    void onPlayOtherMode();
    void OnClose();

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};
