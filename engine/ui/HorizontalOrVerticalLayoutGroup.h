#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or column (vertical), `spacing` apart. Along the other axis
// each child fills the inner size within its min and preferred (or flexible) size. With
// childControl the group sets the children's sizes from their layout sizes; otherwise it keeps
// their sizes and only places them. childForceExpand makes every child at least 1 flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    LayoutSizes calculateLayout(RectAxis axis) const override;
    void setChildren(RectAxis axis) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    LayoutSizes childSizes(const Object* child, RectAxis axis) const;
    bool alongOtherAxis(RectAxis axis) const { return vertical_ != (axis == RectAxis::Vertical); }

    bool vertical_;
};

}  // namespace engine
