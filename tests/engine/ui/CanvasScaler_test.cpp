/*
 * Checks the factor between canvas units and screen pixels, first as a static formula, then on a
 * live canvas, and last in an engine without a screen service. On the canvas, a resize or
 * disabling the scaler shows in the next query, with no frame run in between.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/ui/RectLayout.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match0, matchHalf, match1;
    };
    // In the third row the width ratio is 1 and the height ratio 540 / 1080 = 0.5. Halfway between
    // their logarithms lies the square root of 1 * 0.5 = 0.70711, where a plain average would give
    // 0.75.
    const Case cases[] = {
        {{1920, 1080}, 1, 1, 1},
        {{3840, 2160}, 2, 2, 2},
        {{1920, 540}, 1, 0.70711f, 0.5f},
        {{1136, 640}, 0.59167f, 0.59213f, 0.59259f},
        {{2340, 1080}, 1.21875f, 1.10397f, 1},
        {{1024, 768}, 0.53333f, 0.61584f, 0.71111f},
    };
    const Vec2 ref{1920, 1080};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_NEAR(CanvasScaler::scaleFor(c.screen, ref, 0), c.match0, 1e-4);
        EXPECT_NEAR(CanvasScaler::scaleFor(c.screen, ref, 0.5f), c.matchHalf, 1e-4);
        EXPECT_NEAR(CanvasScaler::scaleFor(c.screen, ref, 1), c.match1, 1e-4);
    }
    // Sizes without a logarithm leave the canvas unscaled instead of producing NaN.
    EXPECT_EQ(CanvasScaler::scaleFor({0, 1080}, ref, 0.5f), 1);
    EXPECT_EQ(CanvasScaler::scaleFor({1920, 1080}, {0, 0}, 0.5f), 1);
}

class CanvasScalerOnCanvasTest : public UiFixture {};

TEST_F(CanvasScalerOnCanvasTest, FactorFollowsTheScreenServiceAndDisabling) {
    auto* scaler = canvas->addComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // A match of 1 follows the height alone, so the wider 2340 x 1080 screen still gives 1.
    scaler->matchWidthOrHeight = 1;
    screen->setSize(2340, 1080);
    EXPECT_NEAR(canvasScaleFactor(canvas), 1, 1e-5);
    screen->setSize(960, 540);
    EXPECT_NEAR(canvasScaleFactor(canvas), 0.5f, 1e-5);
    scaler->setEnabled(false);
    EXPECT_EQ(canvasScaleFactor(canvas), 1);
}

TEST(CanvasScalerDefaultsTest, WithoutScreenServiceTheDefaultScreenIsUsed) {
    Engine engine;
    Object* root = engine.stage().createObject("Canvas");
    root->addComponent<Canvas>();
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->referenceResolution = {960, 540};
    // A factor of 2 over 960 x 540 units means a default screen of 1920 x 1080. Both ratios are 2,
    // so the match setting makes no difference.
    EXPECT_NEAR(scaler->scaleFactor(), 2, 1e-5);
    expectRectNear(worldRect(root), {0, 0, 960, 540});
}

}  // namespace
