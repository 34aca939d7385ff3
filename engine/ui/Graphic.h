#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Anything the UI draws. A raycast target receives pointer events (even when fully
// transparent: an invisible image is how a touch blocker is made).
class Graphic : public Component {
  public:
    Color color = Color::white();
    // The selectable's look (normal, highlighted, pressed, disabled), multiplied into `color`
    // when drawn, so that a control's state never overwrites the colour its owner set.
    Color tint = Color::white();
    bool raycastTarget = true;
};

}  // namespace engine
