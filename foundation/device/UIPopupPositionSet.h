#pragma once

#include "engine/core/Component.h"

// On tall devices, moves a popup's left and right edges: the offsets of its rect's lower-left
// and upper-right corners from their anchors take `LeftPosition` and `RightPosition` (a
// negative right offset pulls the right edge in). The vertical offsets stay.
class UIPopupPositionSet : public engine::Component {
  public:
    float LeftPosition = 0;
    float RightPosition = 0;

  protected:
    void start() override;
};
