/*
 * Works out how large a grid of equal cells wants to be along an axis, then puts the children into
 * those cells. Measuring and placing each derive rows and columns from the constraint, so a change
 * to one must be matched in the other. With a flexible constraint the vertical results read the
 * rect's current width, so the width must be final before the vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Rounds up for a non-negative a and a positive b: 7 children in rows of 3 need 3 rows.
int ceilDiv(int a, int b) {
    return a / b + (a % b > 0 ? 1 : 0);
}
}  // namespace

int GridLayoutGroup::count(RectAxis axis) const {
    bool h = axis == RectAxis::Horizontal;
    float cell = h ? cellSize.x : cellSize.y;
    float gap = h ? spacing.x : spacing.y;
    // n cells have n - 1 gaps, so one gap is added to the space before dividing: 320 wide without
    // padding, cells of 100 and gaps of 10 give 330 / 110 = 3. A step of zero or less cannot be
    // divided by, so the count is unbounded.
    if (cell + gap <= 0) return INT_MAX;
    // The small slack keeps a rect that is exactly n cells wide from losing a column to rounding.
    float fit = std::floor((sizeAlong(axis) - paddingAlong(axis) + gap + 0.001f) / (cell + gap));
    // Capped before the cast, since converting a float beyond int's range is undefined.
    return std::max(1, int(std::min(fit, float(INT_MAX / 2))));
}

LayoutSizes GridLayoutGroup::calculateLayout(RectAxis axis) const {
    int n = int(rectChildren().size());
    int fixed = std::max(1, constraintCount);
    if (axis == RectAxis::Horizontal) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(n, fixed);
        } else {
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            preferredColumns = int(std::ceil(std::sqrt(float(n))));
        }
        float pad = paddingAlong(axis);
        return {pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1};
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount)
        rows = ceilDiv(n, fixed);
    else if (constraint == Constraint::FixedRowCount)
        rows = fixed;
    else
        rows = ceilDiv(n, std::min(count(RectAxis::Horizontal), std::max(n, 1)));
    float space = paddingAlong(axis) + (cellSize.y + spacing.y) * rows - spacing.y;
    return {space, space, -1};
}

void GridLayoutGroup::setChildren(RectAxis axis) {
    auto children = rectChildren();
    // Sizes are set with the horizontal pass; positions need both counts, so they wait for the
    // vertical one.
    if (axis == RectAxis::Horizontal) {
        for (Object* c : children) {
            Transform& t = c->transform();
            t.isRect = true;
            t.anchorMin = t.anchorMax = {0, 1};
            t.sizeDelta = cellSize;
        }
        return;
    }
    int n = int(children.size());
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (n == 0) return;
    int fixed = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        if (n > columns) rows = ceilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        if (n > rows) columns = ceilDiv(n, rows);
    } else {
        columns = count(RectAxis::Horizontal);
        rows = count(RectAxis::Vertical);
    }

    int perMainAxis, actualColumns, actualRows;
    // Counts are cut to what the children can occupy, so 2 children with room for 5 columns are
    // aligned as a block 2 columns wide.
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, ceilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, ceilDiv(n, perMainAxis));
    }
    Vec2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                  actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    Vec2 start{startOffset(RectAxis::Horizontal, required.x),
               startOffset(RectAxis::Vertical, required.y)};
    bool fromRight = static_cast<int>(startCorner) % 2 == 1;
    bool fromBottom = static_cast<int>(startCorner) / 2 == 1;

    for (int i = 0; i < n; ++i) {
        // With 3 per row and 3 actual columns, child 5 lands at x 2, y 1; starting from the right
        // mirrors x to 3 - 1 - 2 = 0.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (fromRight) x = actualColumns - 1 - x;
        if (fromBottom) y = actualRows - 1 - y;
        setChildAlongAxis(children[i], RectAxis::Horizontal, start.x + (cellSize.x + spacing.x) * x,
                          cellSize.x);
        setChildAlongAxis(children[i], RectAxis::Vertical, start.y + (cellSize.y + spacing.y) * y,
                          cellSize.y);
    }
}

}  // namespace engine
