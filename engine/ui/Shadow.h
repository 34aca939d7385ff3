#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A copy of the object's graphic drawn behind it, offset by `effectDistance` (canvas units).
class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The copy fades with the graphic's own alpha.
    bool useGraphicAlpha = true;
};

}  // namespace engine
