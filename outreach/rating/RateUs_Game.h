#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// The buttons of the small rate-us popup "RateUsPopup": rate hands over to the shared rating
// opener and closes the popup, close only closes it. Both bounce and click first.
class RateUs_Game : public engine::Component {
  public:
    static constexpr double kOpenRateUsDelay = 0.3;
    static constexpr double kCloseDelay = 0.4;

    // The pointing hand over the rate button, hidden once it is pressed; may be unset.
    engine::Ref<engine::Object> HandClickAnimation;
    // --- template settings ---
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> closeButton;

    void onRateUsButtonClick(engine::Object* button);
    void onCloseButtonClicked(engine::Object* button);
    void OnClose();

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    bool pressed(engine::Object* button, bool hideHand);
};
