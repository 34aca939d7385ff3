#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the children's drawing and pointer hits to this object's rect. The mask's own graphic
// is drawn only when `showMaskGraphic`; it still takes pointer hits either way.
class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

}  // namespace engine
