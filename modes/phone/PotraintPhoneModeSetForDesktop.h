#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// On keyboard devices the screen stays landscape: 0.1 s after start this lays the toy phone's
// body out as an upright phone of 640 x 1136 units in the middle of the screen, scaled to
// 0.57 of the main canvas's reference height over 640, with its top panel's icons moved to
// suit, and lets the hold overlay cover the body's parent instead of the small phone. Touch
// devices keep the template's layout.
class PotraintPhoneModeSetForDesktop : public engine::Component {
  public:
    static constexpr double kLayoutDelay = 0.1;
    static constexpr float kPhoneScale = 0.57f;

    engine::Ref<engine::Object> TopPanel;
    engine::Ref<engine::Object> loadingScreenObject;

    void setLayout();

  protected:
    void awake() override;
    void start() override;

  private:
    float referenceHeight() const;
};
