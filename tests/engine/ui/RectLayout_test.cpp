/*
 * Checks the geometry from anchors, pivot, position, size and scale to rects in canvas units and
 * screen pixels, and back through the setters. Most tests build rects on a 1000 x 500 canvas,
 * change them through one function and read the result straight away, with no frame in between, so
 * the queries must reflect the current values. World y grows upwards, and a rect is given as its
 * lower-left corner, width and height.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class RectLayoutTest : public UiFixture {};

// The canvas is 1000 x 500 units; its centre is (500, 250).
TEST_F(RectLayoutTest, WorldRectFollowsAnchorsPivotParentsAndScale) {
    struct Case {
        const char* name;
        std::optional<RectSpec> parent;
        RectSpec child;
        Rect expected;
    };
    // A rect's size is its anchor span plus the size given, and its pivot sits at the same
    // fraction of the span, moved by the position. In the first case that is 1000 - 40 = 960 by
    // 500 - 60 = 440, with the centre at (490, 240), hence the corner (10, 20). Under the parent
    // scaled by 2, the child's pivot is (50 + 10, 50) from the parent's, doubled to (120, 100), so
    // at (620, 350); its size doubles to 40.
    const Case cases[] = {
        {"stretch with offsets",
         {},
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
         {10, 20, 960, 440}},
        {"top-right point anchor, pivot in the corner",
         {},
         {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}},
         {895, 445, 100, 50}},
        {"centre anchor, pivot lower-left",
         {},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}},
         {500, 250, 200, 100}},
        {"horizontal stretch, bottom pivot",
         {},
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-100, 80}},
         {50, 260, 900, 80}},
        {"stretched inside a parent with a lower-left pivot",
         RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 200}},
         {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {600, 300, 200, 200}},
        {"inside a parent scaled by 2",
         RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 2},
         {{1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {20, 20}},
         {600, 330, 40, 40}},
        {"scaled itself, about its pivot",
         {},
         {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20}, 3},
         {100, 100, 150, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* parent = c.parent ? rect(canvas, "Parent", *c.parent) : canvas;
        Object* child = rect(parent, "Child", c.child);
        expectRectNear(worldRect(child), c.expected);
        // Destroying the parent takes the child with it. Without one, only the child goes, because
        // the canvas is needed by the next case.
        Object::destroy(c.parent ? parent : child);
        engine.step(0);
    }
}

TEST_F(RectLayoutTest, RootCanvasCoversTheScreenInCanvasUnits) {
    auto* scaler = canvas->addComponent<CanvasScaler>();
    // Half the screen's size each way, so one canvas unit is two pixels.
    scaler->referenceResolution = {500, 250};
    Object* full = rect(canvas, "Full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    expectRectNear(worldRect(canvas), {0, 0, 500, 250});
    expectRectNear(screenRect(full), {0, 0, 1000, 500});

    // The canvas follows the screen: a taller screen at match 0 keeps the width in units.
    screen->setSize(1000, 1000);
    expectRectNear(worldRect(full), {0, 0, 500, 500});
    expectRectNear(screenRect(full), {0, 0, 1000, 1000});
    EXPECT_EQ(canvasToScreen(full, {10, 20}), (Vec2{20, 40}));
    EXPECT_EQ(screenToCanvas(full, {20, 40}), (Vec2{10, 20}));
}

TEST_F(RectLayoutTest, OffsetSettersMoveOneCornerOnly) {
    // With a pivot away from the centre, moving one corner has to change position and size in
    // unequal shares for the other corner to stay.
    Object* o = rect(canvas, "Panel", {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0}});
    setOffsetMin(o, {10, 20});
    setOffsetMax(o, {-30, -40});
    // The corners are (10, 20) and (1000 - 30, 500 - 40) = (970, 460).
    expectRectNear(worldRect(o), {10, 20, 960, 440});
    EXPECT_NEAR(offsetMin(o).x, 10, 1e-4);
    EXPECT_NEAR(offsetMax(o).y, -40, 1e-4);

    // The popup-edge rule: the left and right offsets change, the vertical ones stay.
    setOffsetMin(o, {50, offsetMin(o).y});
    setOffsetMax(o, {-60, offsetMax(o).y});
    expectRectNear(worldRect(o), {50, 20, 890, 440});
}

TEST_F(RectLayoutTest, SizeWithCurrentAnchorsKeepsPivotInPlace) {
    Object* stretched = rect(canvas, "S", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    setSizeWithCurrentAnchors(stretched, RectAxis::Vertical, 300);
    // The pivot stays at y 250, so 300 high means 100 to 400. With anchors 500 apart, the stored
    // size becomes 300 - 500 = -200; the width is untouched.
    expectRectNear(worldRect(stretched), {50, 100, 900, 300});

    Object* point = rect(canvas, "P", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {200, 50}});
    setSizeWithCurrentAnchors(point, RectAxis::Horizontal, 80);
    setSizeWithCurrentAnchors(point, RectAxis::Vertical, 120);
    // The pivot is the top middle at (500, 490), so the rect reaches 40 to each side and 120 down.
    expectRectNear(worldRect(point), {460, 370, 80, 120});
}

TEST_F(RectLayoutTest, WorldPositionRoundTripsThroughScaledTurnedParents) {
    Object* parent = rect(canvas, "Parent", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}, 2});
    parent->transform().localEulerAngles.z = 90;
    Object* child = rect(parent, "Child", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // The child's anchor is 100 units right of the parent's pivot; turned 90° and doubled.
    Vec3 p = worldPosition(child);
    // The offset (100, 0) turns to (0, 100), doubles to (0, 200), and is added to the parent's
    // pivot at (200, 100).
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-3);

    setWorldPosition(child, {250, 150, 0});
    p = worldPosition(child);
    EXPECT_NEAR(p.x, 250, 1e-3);
    EXPECT_NEAR(p.y, 150, 1e-3);

    // A plain object (no rect) sits at its local position from the parent's pivot.
    Object* plain = engine.stage().createObject("Plain", parent);
    plain->transform().localPosition = {5, 0, 0};
    p = worldPosition(plain);
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 110, 1e-3);
    setWorldPosition(plain, {180, 100, 0});
    // The way back undoes each step: (180, 100) is (-20, 0) from the pivot, turned back by 90° it
    // is (0, 20), and halved (0, 10).
    EXPECT_NEAR(plain->transform().localPosition.x, 0, 1e-3);
    EXPECT_NEAR(plain->transform().localPosition.y, 10, 1e-3);
}

TEST_F(RectLayoutTest, RootCanvasIgnoresItsOwnRectValues) {
    // A root canvas is driven to cover the screen, whatever its template set.
    canvas->transform().sizeDelta = {10, 10};
    canvas->transform().anchoredPosition = {300, 300};
    expectRectNear(worldRect(canvas), {0, 0, 1000, 500});
    // Moving a root canvas must leave its rect alone as well, just like the values written
    // directly above.
    setWorldPosition(canvas, {0, 0, 0});
    expectRectNear(worldRect(canvas), {0, 0, 1000, 500});
}

}  // namespace
