#pragma once

#include "engine/ui/RectLayout.h"

namespace engine {

class Object;

// The sizes a layout reads from an element along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min
    float flexible = 0;
};

// Combines what the object's enabled layout components report (layout element, layout group,
// text, image): for each size the highest priority wins, ties take the larger value, and a
// negative value counts as not given.
LayoutSizes layoutSizesOf(const Object* o, RectAxis axis);

// Whether a layout group places this child: active, and not ignoring layout.
bool takesPartInLayout(const Object* o);

}  // namespace engine
