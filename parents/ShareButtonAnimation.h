#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

// A share button's attention pulse: 4 s after it is shown and every 16 s, its animation plays
// and 5 s later the button squeezes once.
class ShareButtonAnimation : public engine::Component {
  public:
    static constexpr double kFirst = 4;
    static constexpr double kPeriod = 16;
    static constexpr double kSqueezeDelay = 5;

    engine::Ref<engine::Object> AndroidButton;
    engine::Ref<engine::Animator> CurrentActiveAnimator;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void pulse();
    void squeeze();
};
