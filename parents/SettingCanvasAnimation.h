#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// A page's staggered entrance: its canvas groups start at alpha 0 and scale 0.7 and, in order,
// fade and grow to full in 0.17 s, 0.07 s apart (a hidden group is set full at once).
class SettingCanvasAnimation : public engine::Component {
  public:
    static constexpr double kGrow = 0.17;
    static constexpr double kStagger = 0.07;
    static constexpr float kStartScale = 0.7f;

    std::vector<engine::Ref<engine::CanvasGroup>> lstCanvasObects;

    void SetAlphaDown();
    // Every group fully shown at once (a page shown again without its entrance).
    void SetAlphaUp();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Co StartAnimationDisplayCanvas();
};
