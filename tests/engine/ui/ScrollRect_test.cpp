/*
 * Scrolls a list by setting its normalized position and by simulated one-finger drags, then reads
 * the content's anchored y. The view is 200 high and the content 1000, so y runs from 0 at the top
 * to 800 at the bottom. Dragging up raises y and dragging down lowers it, and frames run after the
 * release show what inertia or the elastic pull does.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// A 200 x 200 view at (400..600, 150..350) over a 200 x 1000 list, top-aligned.
class ScrollRectTest : public InteractiveFixture {
  protected:
    ScrollRect* scroll = nullptr;
    Object* content = nullptr;

    void SetUp() override {
        InteractiveFixture::SetUp();
        Object* view = target(canvas, "List", {500, 250}, {200, 200});
        view->addComponent<RectMask2D>();
        content = rect(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        scroll = view->addComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float contentY() const { return content->transform().anchoredPosition.y; }
    // Spreads the move over `steps` frames, so the velocity depends on distance per frame; the
    // last lerp lands exactly on `to` before the finger lifts there.
    void drag(Vec2 from, Vec2 to, int steps) {
        input->touch(0, TouchPhase::Began, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            input->touch(0, TouchPhase::Moved, lerp(from, to, float(i) / float(steps)));
            frame();
        }
        input->touch(0, TouchPhase::Ended, to);
        frame();
    }
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->setVerticalNormalizedPosition(0);
    // Normalized 0 is the bottom: 1000 - 200 = 800 units of travel, and 0.5 gives half of that,
    // 400.
    EXPECT_FLOAT_EQ(contentY(), 800);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentY(), 400);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0) << "content as wide as the view";
}

TEST_F(ScrollRectTest, DragScrollsAndInertiaCarriesOnThenSlowsDown) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    drag({500, 200}, {500, 320}, 6);  // 120 px up: the list moves up with the finger
    const float released = contentY();
    EXPECT_GT(released, 100);
    EXPECT_GT(scroll->velocity().y, 0);
    frame(10);
    EXPECT_GT(contentY(), released) << "a flick keeps moving";
    const float v = scroll->velocity().y;
    frame(10);
    EXPECT_LT(scroll->velocity().y, v);

    drag({500, 300}, {500, 150}, 3);
    drag({500, 300}, {500, 100}, 3);  // far past the top
    // Two seconds at 60 frames a second, long enough for leftover speed from the two downward
    // drags to end.
    frame(120);
    EXPECT_NEAR(contentY(), 0, 0.01f) << "clamped: never past the first row";
}

TEST_F(ScrollRectTest, ElasticSpringsBackAfterAnOverPull) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    drag({500, 300}, {500, 200}, 4);  // pull down past the top
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -100) << "the pull is damped";
    frame(120);
    EXPECT_NEAR(contentY(), 0, 0.5f);
}

}  // namespace
