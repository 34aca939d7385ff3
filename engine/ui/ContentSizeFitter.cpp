/*
 * Sets a rect's size on one axis at a time from the sizes its layout components report, leaving
 * alone an axis whose mode is Unconstrained.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::setLayout(RectAxis axis) {
    FitMode mode = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    LayoutSizes s = layoutSizesOf(object(), axis);
    setSizeWithCurrentAnchors(object(), axis, mode == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::onEnable() {
    LayoutRebuilder::install(engine());
}

}  // namespace engine
