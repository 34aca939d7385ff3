#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Anything the UI draws. A raycast target receives pointer events (even when fully
// transparent: an invisible image is how a touch blocker is made).
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace engine
