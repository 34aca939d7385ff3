#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Object;

// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Places and sizes its rect children. The rebuilder asks every group, top-down, to set its
// children along the horizontal axis, then along the vertical one; a group also reports the
// size its children need so that parents and size fitters can use it. Hidden children and
// children that ignore layout are skipped.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this group needs along an axis (flexible < 0: none reported).
    virtual LayoutSizes calculateLayout(RectAxis axis) const = 0;
    virtual void setChildren(RectAxis axis) = 0;

    std::vector<Object*> rectChildren() const;

  protected:
    void onEnable() override;

    float paddingAlong(RectAxis axis) const {
        return float(axis == RectAxis::Horizontal ? padding.horizontal() : padding.vertical());
    }
    // 0 at the start (left or top) edge, 1 at the end.
    float alignmentOnAxis(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? horizontalFraction(childAlignment)
                                            : fractionFromTop(childAlignment);
    }
    float sizeAlong(RectAxis axis) const;
    // Where a block of `required` size (padding excluded) starts, from the left or top edge.
    float startOffset(RectAxis axis, float required) const;
    // Anchors the child to the left or top edge, `pos` in, `size` big.
    static void setChildAlongAxis(Object* child, RectAxis axis, float pos, float size);
};

}  // namespace engine
