#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The toy phone's placement of the close control: in "PhoneMode" the control moves down
// (45 units, 70 on screens wider than 2:1), narrows and shrinks to 0.85; hiding puts it back
// where the stage placed it.
class GamePlayClose_ModeWise : public engine::Component {
  public:
    // The rectangle it places; its own object when not set.
    engine::Ref<engine::Object> thisRectTransform;
    // Screen width ÷ height when the component was created.
    float AspectRatio = 1.5f;
    engine::Vec2 rectOffsetMin;
    engine::Vec2 rectOffsetMax;
    engine::Vec2 rectAnchoredPosition;
    bool isGetValueFirsttime = false;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};
