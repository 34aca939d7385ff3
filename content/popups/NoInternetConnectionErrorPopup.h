#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// "NoInternetConnectionErrorPopup" (and its portrait twin): the device is offline. Over the
// image download screen its button closes only the popup, at once; elsewhere it bounces the
// button and closes the popup 0.4 s later. A progress popup it was opened over closes with it.
class NoInternetConnectionErrorPopup : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Button> closeButton;

    void OnClose(engine::Object* currentItem);
    void onBackClick();

  protected:
    void awake() override;
    void onDestroy() override;
};
