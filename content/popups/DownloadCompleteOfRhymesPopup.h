#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// "DownloadCompletedOfRhymesPopup": a rhyme download has completed. Both buttons bounce and
// close the popup 0.4 s later.
class DownloadCompleteOfRhymesPopup : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> closeButton;

    void onOK(engine::Object* currentItem);
    void OnClose(engine::Object* currentItem);
    void onBackClick();

  protected:
    void awake() override;
    void onDestroy() override;
};
