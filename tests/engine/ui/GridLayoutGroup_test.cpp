/*
 * Lays out five equal cells in a fixed 320 x 200 grid and checks where they land, then lets a
 * fitter size the grid from its cells. build() makes the grid once per test and must run before
 * group or cells is used. Each test then sets the group's fields, forces a rebuild, and reads
 * world rects, which insetOf() turns into distances from the grid's upper-left corner.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using G = GridLayoutGroup;

class GridLayoutGroupTest : public UiFixture {
  protected:
    Object* grid = nullptr;
    G* group = nullptr;
    std::vector<Object*> cells;

    // A 320 x 200 grid of five 100 x 50 cells, 10 apart across and 5 down.
    void build() {
        grid = rect(canvas, "Grid", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {320, 200}});
        group = grid->addComponent<G>();
        group->cellSize = {100, 50};
        group->spacing = {10, 5};
        // The cells get no rect values of their own, so a measured size of 100 x 50 has to come
        // from the group's cellSize.
        for (int i = 0; i < 5; ++i) cells.push_back(rect(grid, "Cell" + std::to_string(i)));
    }
    Vec2 insetOf(int i) const {
        // World y grows upwards and a rect's y is its lower edge, so both upper edges are y +
        // height; parent minus cell gives a distance that grows downwards.
        Rect c = worldRect(cells[i]), p = worldRect(grid);
        return {c.x - p.x, (p.y + p.height) - (c.y + c.height)};
    }
};

TEST_F(GridLayoutGroupTest, CellsFollowCornerAxisAndConstraint) {
    struct Case {
        const char* name;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        int count;
        TextAnchor alignment;
        Vec2 first, fourth, fifth;  // insets from the grid's upper-left corner
    };
    // Two columns hold five cells in three rows, a block of 210 x 160. From the lower right the
    // first cell takes column 1, row 2, so (110, 110), and the fifth ends at column 1, row 0. The
    // block itself stays at the upper left: startCorner sets the filling order, childAlignment the
    // block's place, as in (320 - 210) / 2 = 55.
    const Case cases[] = {
        {"flexible: three columns fit",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {0, 0},
         {0, 55},
         {110, 55}},
        {"two fixed columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         {0, 0},
         {110, 55},
         {0, 110}},
        {"two fixed columns from the lower right",
         G::Corner::LowerRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         TextAnchor::UpperLeft,
         {110, 110},
         {0, 55},
         {110, 0}},
        {"two fixed rows, filled column by column",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {0, 0},
         {110, 55},
         {220, 0}},
        {"flexible, centred block of 320 x 105",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         TextAnchor::MiddleCenter,
         {0, 47.5f},
         {0, 102.5f},
         {110, 102.5f}},
        {"two fixed columns centred across",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         TextAnchor::UpperCenter,
         {55, 0},
         {165, 55},
         {55, 110}},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so each sets all five fields; one left out would carry over
        // from the case before.
        group->startCorner = c.corner;
        group->startAxis = c.axis;
        group->constraint = c.constraint;
        group->constraintCount = c.count;
        group->childAlignment = c.alignment;
        LayoutRebuilder::forceRebuild(grid);
        for (auto [i, expected] : {std::pair{0, c.first}, {3, c.fourth}, {4, c.fifth}}) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(insetOf(i).x, expected.x, 1e-3);
            EXPECT_NEAR(insetOf(i).y, expected.y, 1e-3);
        }
        EXPECT_NEAR(worldRect(cells[4]).width, 100, 1e-3);
        EXPECT_NEAR(worldRect(cells[4]).height, 50, 1e-3);
    }
}

TEST_F(GridLayoutGroupTest, FitterSizesGridToItsRowsAndSkipsHiddenCells) {
    build();
    group->constraint = G::Constraint::FixedColumnCount;
    group->constraintCount = 2;
    group->padding = {4, 4, 6, 6};
    auto* fit = grid->addComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::forceRebuild(grid);
    // Two columns: 8 + 100 + 10 + 100; three rows: 12 + 3 * 50 + 2 * 5.
    EXPECT_NEAR(worldRect(grid).width, 218, 1e-3);
    EXPECT_NEAR(worldRect(grid).height, 172, 1e-3);

    // Two rows are left: 12 + 2 * 50 + 5 = 117.
    cells[4]->setActive(false);
    LayoutRebuilder::forceRebuild(grid);
    EXPECT_NEAR(worldRect(grid).height, 117, 1e-3) << "the hidden fifth cell opens no third row";
}

}  // namespace
