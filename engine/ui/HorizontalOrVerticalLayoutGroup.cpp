/*
 * Measures a row or column of children, then divides the rect's size among them, one axis per
 * call. Both steps take a child's sizes from the same helper, so the totals match what placement
 * hands out. Along the stacking axis sizes add up; across it the largest child decides the total
 * and each child is placed independently.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {
float sizeDeltaAlong(const Object* o, RectAxis axis) {
    Vec2 s = o->transform().sizeDelta;
    return axis == RectAxis::Horizontal ? s.x : s.y;
}
}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(const Object* child, RectAxis axis) const {
    bool horizontal = axis == RectAxis::Horizontal;
    bool control = horizontal ? childControlWidth : childControlHeight;
    bool expand = horizontal ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = layoutSizesOf(child, axis);
    } else {
        // With min equal to preferred, a shortage of space does not shrink this child's slot.
        s.min = s.preferred = sizeDeltaAlong(child, axis);
        s.flexible = 0;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::calculateLayout(RectAxis axis) const {
    float pad = paddingAlong(axis);
    LayoutSizes total{pad, pad, 0};
    bool across = alongOtherAxis(axis);
    auto children = rectChildren();
    for (Object* c : children) {
        LayoutSizes s = childSizes(c, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds one gap too many: padding of 10, gaps of 5 and three children of min 20 give
    // 10 + 75 - 5 = 80.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::setChildren(RectAxis axis) {
    bool horizontal = axis == RectAxis::Horizontal;
    bool control = horizontal ? childControlWidth : childControlHeight;
    float size = sizeAlong(axis);
    float align = alignmentOnAxis(axis);
    auto children = rectChildren();

    auto place = [&](Object* c, float pos, float space) {
        if (control) {
            setChildAlongAxis(c, axis, pos, space);
        } else {
            float own = sizeDeltaAlong(c, axis);
            // Alignment splits the slack: a child 60 wide in a slot of 100 with align 0.5 moves by
            // 20.
            setChildAlongAxis(c, axis, pos + (space - own) * align, own);
        }
    };

    if (alongOtherAxis(axis)) {
        float inner = size - paddingAlong(axis);
        for (Object* c : children) {
            LayoutSizes s = childSizes(c, axis);
            // With 180 inside the padding, min 50 and preferred 120, an inflexible child gets 120
            // and a flexible one 180.
            float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            place(c, startOffset(axis, space), space);
        }
        return;
    }

    // Along the main axis: children shrink from preferred towards min when space is short,
    // and share the surplus by their flexible sizes when there is more.
    LayoutSizes total = calculateLayout(axis);
    float pos = float(horizontal ? padding.left : padding.top);
    float flexibleShare = 0;
    float surplus = size - total.preferred;
    // With nothing flexible the children move together as one block; otherwise a surplus of 90
    // over a flexible total of 3 gives 30 per unit.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = startOffset(axis, total.preferred - paddingAlong(axis));
        else if (total.flexible > 0)
            flexibleShare = surplus / total.flexible;
    }
    // A size of 150 between min 100 and preferred 200 gives 0.5, so each child sits halfway too.
    // Below the min total it stays 0, and children keep their min and overrun the rect.
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    // Reverses only this local copy; the object's own child order stays.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    for (Object* c : children) {
        LayoutSizes s = childSizes(c, axis);
        float childSize = lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
        place(c, pos, childSize);
        pos += childSize + spacing;
    }
}

}  // namespace engine
