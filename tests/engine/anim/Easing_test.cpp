/*
 * Checks ease() against one table of expected values that both tests walk. The first test samples
 * a curve at progress 0, the three quarters and 1; the second feeds progress from beyond both
 * ends. A row added to the table is covered by both tests without further code, and its name
 * labels any failure.
 */
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace engine;

namespace {

struct EaseCase {
    std::string name;
    Ease curve;
    // InQuad squares the progress, so 0.25 gives 0.0625; OutQuad mirrors it as 1 - 0.75 * 0.75 =
    // 0.4375.
    std::array<float, 3> atQuarters;  // t = 0.25, 0.5, 0.75
};

// Reference values from the textbook curves, elastic with amplitude 1.70158 and period 0.3
// (0.45 for InOut), back with overshoot 1.70158.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f}},
    {"InQuad", Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
    {"OutQuad", Ease::OutQuad, {0.4375f, 0.75f, 0.9375f}},
    {"InOutQuad", Ease::InOutQuad, {0.125f, 0.5f, 0.875f}},
    {"InCubic", Ease::InCubic, {0.015625f, 0.125f, 0.421875f}},
    {"OutCubic", Ease::OutCubic, {0.578125f, 0.875f, 0.984375f}},
    {"InOutCubic", Ease::InOutCubic, {0.0625f, 0.5f, 0.9375f}},
    {"InQuart", Ease::InQuart, {0.00390625f, 0.0625f, 0.31640625f}},
    {"OutQuart", Ease::OutQuart, {0.68359375f, 0.9375f, 0.99609375f}},
    {"InOutQuart", Ease::InOutQuart, {0.03125f, 0.5f, 0.96875f}},
    {"InSine", Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {"OutSine", Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {"InOutSine", Ease::InOutSine, {0.146447f, 0.5f, 0.853553f}},
    {"InExpo", Ease::InExpo, {0.005524f, 0.03125f, 0.176777f}},
    {"OutExpo", Ease::OutExpo, {0.823223f, 0.96875f, 0.994476f}},
    {"InOutExpo", Ease::InOutExpo, {0.015625f, 0.5f, 0.984375f}},
    {"InBack", Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {"OutBack", Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {"InOutBack", Ease::InOutBack, {-0.099682f, 0.5f, 1.099682f}},
    {"InElastic", Ease::InElastic, {-0.005524f, -0.052884f, -0.122379f}},
    {"OutElastic", Ease::OutElastic, {0.700844f, 0.978366f, 1.005524f}},
    {"InOutElastic", Ease::InOutElastic, {0.025797f, 0.5f, 1.001858f}},
    {"OutBounce", Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
};

TEST(EasingTest, CurvesMatchReferenceValuesAtFixedPoints) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends must be hit almost to the bit. A plain 2^(10(t - 1)) for InExpo would give
        // about 0.00098 here and fail.
        EXPECT_FLOAT_EQ(ease(c.curve, 0), 0);
        // The table is rounded to six decimals, so the comparison allows 1e-5.
        EXPECT_NEAR(ease(c.curve, 0.25f), c.atQuarters[0], 1e-5);
        EXPECT_NEAR(ease(c.curve, 0.5f), c.atQuarters[1], 1e-5);
        EXPECT_NEAR(ease(c.curve, 0.75f), c.atQuarters[2], 1e-5);
        EXPECT_FLOAT_EQ(ease(c.curve, 1), 1);
    }
}

TEST(EasingTest, ProgressOutsideTheTweenIsClamped) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The progress is clamped, not the result: OutBack still has to reach 1.087697 half way
        // through.
        EXPECT_FLOAT_EQ(ease(c.curve, -0.5f), 0);
        EXPECT_FLOAT_EQ(ease(c.curve, 1.5f), 1);
    }
}

}  // namespace
