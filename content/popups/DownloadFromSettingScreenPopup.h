#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// "DownloadFromSettingScreenPopup": the content is not on the device and a parent must
// download it. Download closes this popup and the screens that led here (pictures: the
// sub-category download popup and the picker; videos: the video picker) and opens the
// parental gate, which leads on to the image download screen.
class DownloadFromSettingScreenPopup : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> backButton;

    void OnDownloadButtonClick();
    void OnBackButtonPressed();

  protected:
    void awake() override;
    void onDestroy() override;
};
