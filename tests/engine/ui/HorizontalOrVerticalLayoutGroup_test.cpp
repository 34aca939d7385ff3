/*
 * Checks how horizontal and vertical groups share out space: padding, spacing, alignment, growing,
 * shrinking, hidden and ignored children, and reversed order. Each test builds a container with
 * children, runs layout through a forced rebuild or a whole engine step, and compares world rects
 * or insets from the container's upper-left corner. Expected numbers come from the inner size,
 * which is the container less its padding, so changing a size or padding means working them out
 * again.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class LayoutGroupTest : public UiFixture {
  protected:
    // Left and top edges of a child, measured from the container's upper-left corner.
    static Vec2 insetOf(const Object* child, const Object* container) {
        // Upper edges are y + height because world y grows upwards; the result counts downwards
        // from the container's top.
        Rect c = worldRect(child), p = worldRect(container);
        return {c.x - p.x, (p.y + p.height) - (c.y + c.height)};
    }
};

// A 500 x 100 row, padding 10 left/right and 5 top/bottom, 20 apart, three children of
// 100 x 50 (preferred width 100 too) with the middle one hidden.
TEST_F(LayoutGroupTest, HorizontalRowPlacesVisibleChildrenWithPaddingAndSpacing) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool controlWidth, expandWidth;
        float firstLeft, secondLeft, width, top;
    };
    // The inner width is 480 and the two visible children with one gap take 220. Centred, the
    // first starts at 10 + (480 - 220) / 2 = 140. With control and expansion the surplus of 260
    // gives each child 130 more, so 230. Without control each child keeps its 100 inside a slot of
    // 230, so it starts at 10 + (230 - 100) / 2 = 75, and the second at 260 + 65 = 325.
    const Case cases[] = {
        {"upper left, sizes kept", TextAnchor::UpperLeft, false, false, 10, 130, 100, 5},
        {"centred: the block of 220 sits in the middle", TextAnchor::MiddleCenter, false, false,
         140, 260, 100, 25},
        {"lower right", TextAnchor::LowerRight, false, false, 270, 390, 100, 45},
        {"controlled and expanded: the surplus is shared", TextAnchor::UpperLeft, true, true, 10,
         260, 230, 5},
        {"expanded without control: cells grow, children centre in them", TextAnchor::UpperCenter,
         false, true, 75, 325, 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* row =
            rect(canvas, "Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 100}});
        auto* g = row->addComponent<HorizontalLayoutGroup>();
        g->padding = {10, 10, 5, 5};
        g->spacing = 20;
        g->childAlignment = c.alignment;
        g->childControlWidth = c.controlWidth;
        g->childForceExpandWidth = c.expandWidth;
        // Height stays uncontrolled so that the children keep their 50 and the vertical part of
        // the alignment shows: centred in the inner 90, the top is 5 + (90 - 50) / 2 = 25.
        g->childControlHeight = false;
        g->childForceExpandHeight = false;
        std::vector<Object*> kids;
        for (const char* n : {"A", "Hidden", "B"}) {
            Object* k = rect(row, n, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
            // The controlled case starts from this preferred width and adds the surplus to it; the
            // uncontrolled ones use the rect's own 100.
            k->addComponent<LayoutElement>()->preferredWidth = 100;
            kids.push_back(k);
        }
        // A hidden child must take neither a slot nor a gap. Were it counted, the block would be
        // 340 wide and the second visible child would start at 250 instead of 130.
        kids[1]->setActive(false);
        LayoutRebuilder::forceRebuild(row);

        Vec2 a = insetOf(kids[0], row), b = insetOf(kids[2], row);
        EXPECT_NEAR(a.x, c.firstLeft, 1e-3);
        EXPECT_NEAR(b.x, c.secondLeft, 1e-3);
        EXPECT_NEAR(worldRect(kids[2]).width, c.width, 1e-3);
        EXPECT_NEAR(a.y, c.top, 1e-3);
        Object::destroy(row);
    }
}

TEST_F(LayoutGroupTest, ShortRowShrinksChildrenFromPreferredTowardsMin) {
    Object* row =
        rect(canvas, "Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 40}});
    auto* g = row->addComponent<HorizontalLayoutGroup>();
    // With expansion off, widths depend on min and preferred sizes alone. Height keeps the group's
    // defaults, which the last check relies on.
    g->childForceExpandWidth = false;
    std::vector<Object*> kids;
    for (const char* n : {"A", "B"}) {
        Object* k = rect(row, n);
        auto* le = k->addComponent<LayoutElement>();
        le->minWidth = 50;
        le->preferredWidth = 100;
        kids.push_back(k);
    }
    LayoutRebuilder::forceRebuild(row);
    // 150 of space between totals 100 (min) and 200 (preferred): halfway for each child.
    EXPECT_NEAR(worldRect(kids[0]).width, 75, 1e-3);
    // The second child starts where the first ends, as this row sets no spacing or padding.
    EXPECT_NEAR(insetOf(kids[1], row).x, 75, 1e-3);
    EXPECT_NEAR(worldRect(kids[1]).height, 40, 1e-3)
        << "controlled and expanded height fills the row";
}

// A list anchored to the top of the canvas grows downwards with its content.
TEST_F(LayoutGroupTest, SizeFitterGrowsVerticalListToItsContentEachFrame) {
    // Anchor and pivot both sit on the canvas's top edge, so the top stays at 500 while the height
    // changes: at 153 high the lower edge is 500 - 153 = 347.
    Object* list = rect(canvas, "List", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 10}});
    auto* v = list->addComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 10, 10};
    v->spacing = 5;
    v->childForceExpandHeight = false;
    list->addComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Object* a = rect(list, "A");
    a->addComponent<LayoutElement>()->preferredHeight = 40;
    Object* hidden = rect(list, "Hidden");
    // Far taller than the rest of the content, so counting this hidden child by mistake would be
    // plain in the list's height.
    hidden->addComponent<LayoutElement>()->preferredHeight = 500;
    hidden->setActive(false);
    Object* b = rect(list, "B");
    b->addComponent<LayoutElement>()->preferredHeight = 60;
    Object* caption = rect(list, "Caption");
    auto* text = caption->addComponent<Text>();
    text->text = "Hello";
    text->fontSize = 20;

    // No forced rebuild here: the ordinary frame has to run the layout and the fitter by itself.
    engine.step(1.0 / 60);
    // 10 + 40 + 5 + 60 + 5 + 23 (one line of 20 * 1.15) + 10
    expectRectNear(worldRect(list), {350, 347, 300, 153});
    // 10 + 40 + 5 = 55 for B, then 55 + 60 + 5 = 120 for the caption; the hidden child between A
    // and B adds no gap.
    EXPECT_NEAR(insetOf(b, list).y, 55, 1e-3);
    EXPECT_NEAR(insetOf(caption, list).y, 120, 1e-3);
    EXPECT_NEAR(worldRect(a).width, 280, 1e-3) << "children fill the inner width";

    // A long caption wraps at the list's inner width (280 = 25 characters of 11) and the list
    // follows in the next frame.
    text->text = "one two three four five six seven eight";
    // "one two three four five" is 23 characters and " six" would make 27, so the text breaks
    // there into two lines, one line of 23 more than before.
    engine.step(1.0 / 60);
    EXPECT_NEAR(worldRect(list).height, 153 + 23, 1e-3);

    // An ignored child takes no room.
    b->getComponent<LayoutElement>()->ignoreLayout = true;
    engine.step(1.0 / 60);
    // B's 60 and one gap of 5 go away together.
    EXPECT_NEAR(worldRect(list).height, 153 + 23 - 65, 1e-3);
}

// The heights differ on purpose: A's inset of 70 is B's height, which shows that B was placed
// first. Control and expansion are off so that neither height is stretched in the 300 high column.
TEST_F(LayoutGroupTest, ReverseArrangementPlacesLastChildFirst) {
    Object* col =
        rect(canvas, "Col", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 300}});
    auto* v = col->addComponent<VerticalLayoutGroup>();
    v->childControlHeight = false;
    v->childForceExpandHeight = false;
    v->reverseArrangement = true;
    Object* a = rect(col, "A", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    Object* b = rect(col, "B", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 70}});
    LayoutRebuilder::forceRebuild(col);
    EXPECT_NEAR(insetOf(b, col).y, 0, 1e-3);
    EXPECT_NEAR(insetOf(a, col).y, 70, 1e-3);
}

}  // namespace
