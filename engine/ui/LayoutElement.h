#pragma once

#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes a layout group reads from this object; a negative value leaves that size
// to the object's other components. With ignoreLayout the groups skip the object entirely.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    // Wins over the sizes of components with a lower priority (text, images and groups are 0).
    int layoutPriority = 1;
};

}  // namespace engine
