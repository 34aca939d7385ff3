// Three simulated minutes of the busiest play: what lives at the end is what lived after the
// first minute, so nothing leaks from the balloons, their pooled bursts or the fireworks.
#include <gtest/gtest.h>

#include "tests/modes/PlayScene.h"

namespace {

TEST(ModesSoak, ThreeMinutesOfBalloonsAndFireworksComeBackToTheFirstMinutesLevel) {
    testsupport::PlayScene scene;
    ASSERT_TRUE(scene.start());
    constexpr int kMinute = 60 * 60;
    for (int i = 0; i < kMinute; ++i) scene.frame();
    const auto first = scene.counts();
    ASSERT_GT(first.balloons, 10) << "the scene is busy";
    ASSERT_GT(first.particles, 0);
    for (int i = 0; i < 2 * kMinute; ++i) scene.frame();
    const auto last = scene.counts();
    // The scene breathes (balloons come and go); a leak grows by thousands over two minutes.
    EXPECT_LE(last.objects, first.objects * 5 / 4 + 20)
        << first.objects << " then " << last.objects;
    // The pool grows to the most bursts of a colour alive at once, then stays.
    EXPECT_LE(last.pooled, first.pooled * 3 / 2) << first.pooled << " then " << last.pooled;
    EXPECT_LE(last.residentKb, first.residentKb * 3 / 2)
        << first.residentKb << " kB then " << last.residentKb << " kB";
}

}  // namespace
