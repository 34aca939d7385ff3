#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps a camera's viewport inside the screen's safe area: applied when shown and again in any
// frame in which the safe area changed.
class iPhoneXSafeArea : public engine::Component {
  public:
    // The safe area applied last, in pixels.
    engine::Rect safeArea;
    // The camera's viewport as fractions of the screen (x, y, width, height).
    engine::Rect viewport{0, 0, 1, 1};

    void ApplySafeArea();

  protected:
    void onEnable() override;
    void update() override;
};
