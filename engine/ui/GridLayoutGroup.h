#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of `cellSize`, filled row by row (startAxis Horizontal) or column by column
// from `startCorner`. The number of columns is fixed, follows from a fixed row count, or
// (Flexible) is as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes calculateLayout(RectAxis axis) const override;
    void setChildren(RectAxis axis) override;

  private:
    int count(RectAxis axis) const;  // cells that fit the rect along an axis (at least 1)
};

}  // namespace engine
