#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a root canvas with the screen: the canvas is laid out for `referenceResolution` and
// stretched to the screen, matching its width (0), its height (1) or a blend in between.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit for the engine's current screen.
    float scaleFactor() const;
    // The blend is taken in log space, so that a screen twice as wide and half as high as the
    // reference gives 1 at match 0.5: exp(lerp(log(w / refW), log(h / refH), match)).
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
};

}  // namespace engine
