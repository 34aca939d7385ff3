/*
 * Gives layout groups their shared steps: choosing the children to place, finding where a block of
 * them starts, and pinning a child to the left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

std::vector<Object*> LayoutGroup::rectChildren() const {
    std::vector<Object*> out;
    for (Object* c : object()->children())
        if (c->transform().isRect && takesPartInLayout(c)) out.push_back(c);
    return out;
}

void LayoutGroup::onEnable() {
    LayoutRebuilder::install(engine());
}

float LayoutGroup::sizeAlong(RectAxis axis) const {
    Rect r = localRect(object());
    return axis == RectAxis::Horizontal ? r.width : r.height;
}

float LayoutGroup::startOffset(RectAxis axis, float required) const {
    // With a width of 200, padding of 10 on both sides and 100 required, 80 is left over; an
    // alignment of 0.5 starts the block at 10 + 40 = 50.
    float surplus = sizeAlong(axis) - (required + paddingAlong(axis));
    float start = float(axis == RectAxis::Horizontal ? padding.left : padding.top);
    return start + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(Object* child, RectAxis axis, float pos, float size) {
    setInsetAndSizeFromParentEdge(
        child, axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, pos, size);
}

}  // namespace engine
