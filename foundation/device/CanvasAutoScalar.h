#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Fits the main canvas to screens narrower than the 1136 × 640 design: the design width is kept
// and the reference height grows (a 4:3 screen lays out on 1136 × 852). Wider screens keep the
// stage's reference size. Runs once, when created; a screen without area changes nothing.
class CanvasAutoScalar : public engine::Component {
  public:
    static constexpr float kDesignWidth = 1136;

    float screenDefaultAspect = 1.775f;
    float screenAspect = 0;
    float canvasHeight = 0;

    // Read by the outreach screens to lay out their video.
    static engine::ClassWide<engine::Vec2> lastReferenceResolution;
    static engine::ClassWide<float> currentCanvasScalerHeight;

  protected:
    void awake() override;
};
