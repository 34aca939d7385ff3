#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// The review prompt "ReviewAndRatePopup" of the settings panel's home tab: rate closes it and
// hands over to the shared rating opener at once; close only closes it.
class ReviewAndSupportPopup : public engine::Component {
  public:
    // The pointing hand over the rate button, hidden once it is pressed; may be unset.
    engine::Ref<engine::Object> HandClickAnimation;
    // --- template settings ---
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> closeButton;

    void OnSharebuttonClick();
    void OnClosebuttonClick();

  protected:
    void awake() override;
    void onDestroy() override;
};
