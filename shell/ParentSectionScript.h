#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The parental gate "ParentSectionPopUp". Until the gate's challenge is built it only keeps
// what its openers tell it and closes again: no routing happens behind it.
class ParentSectionScript : public engine::Component {
  public:
    // Set by the opener right after the gate opens: the settings tab to show afterwards
    // ("ShopScreen", "MoreApps", or empty for the home tab).
    std::string txtCurrentOpenScreen;

    // --- template settings ---
    engine::Ref<engine::Button> closeButton;

    // The close button: one back step, like the back key.
    void onCloseButtonClick();

  protected:
    void awake() override;
    void onDestroy() override;
};
