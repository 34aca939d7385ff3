#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// "ConnectionError": the translation-error report was asked for offline. Its button bounces
// and the popup closes 0.5 s later.
class ConnectionError : public engine::Component {
  public:
    static constexpr double kCloseDelay = 0.5;

    // --- template settings ---
    engine::Ref<engine::Button> closeButton;

    void onCloseButtonPressed(engine::Object* currentItem);
    void Close();

  protected:
    void awake() override;
    void onDestroy() override;
};
