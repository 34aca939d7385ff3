/*
 * Sets up a simulated screen and checks the size, margin and camera-rect queries made against it.
 * The static queries read the screen when they are called, so the same call gives a new answer
 * after setSafeArea. The camera component is tested through frames instead, since it picks up a
 * changed area while the engine steps.
 */
#include "foundation/device/ScreenManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/device/iPhoneXSafeArea.h"
#include "tests/foundation/device/DeviceFixture.h"

namespace devicetest {
namespace {

TEST_F(DeviceFixture, SafeAreaQueriesAndCameraRect) {
    resize(2000, 1000);
    screen->setSafeArea({100, 50, 1800, 900});
    engine::LogCapture log;

    const engine::Rect r = ScreenManager::GetSafeAreaCameraRect();
    // The rect holds fractions of the screen: 100 / 2000 and 50 / 1000 give 0.05, 1800 / 2000 and
    // 900 / 1000 give 0.9.
    EXPECT_FLOAT_EQ(r.x, 0.05f);
    EXPECT_FLOAT_EQ(r.y, 0.05f);
    EXPECT_FLOAT_EQ(r.width, 0.9f);
    EXPECT_FLOAT_EQ(r.height, 0.9f);
    EXPECT_TRUE(log.contains("900 :: 50 :: 1800 : 100\n")) << log.text();
    EXPECT_TRUE(log.contains("0.9 :: 0.05 :: 0.9 : 0.05\n")) << log.text();

    EXPECT_EQ(ScreenManager::GetScreenWidth(true), 1800);
    EXPECT_EQ(ScreenManager::GetScreenWidth(false), 2000);
    EXPECT_EQ(ScreenManager::GetScreenHeight(true), 900);
    EXPECT_EQ(ScreenManager::GetSafeAreaLeft(), 100);
    // The far margin is what remains of the width: 2000 - 100 - 1800 = 100.
    EXPECT_EQ(ScreenManager::GetSafeAreaRight(), 100);
    EXPECT_EQ(ScreenManager::GetSafeAreaTop(), 50);
    EXPECT_EQ(ScreenManager::GetSafeAreaBottom(), 50);
    // Screen aspect over safe-area aspect: (2000 / 1000) / (1800 / 900) = 1.
    EXPECT_FLOAT_EQ(ScreenManager::GetChangedAspect(), 1.0f);
    screen->setSafeArea({0, 0, 1500, 1000});
    EXPECT_FLOAT_EQ(ScreenManager::GetChangedAspect(), 2.0f / 1.5f);
}

TEST_F(DeviceFixture, ScreenWithoutAreaGivesTheWholeViewport) {
    // With a size of zero there is nothing to divide by, so fixed whole-screen values are
    // expected.
    resize(0, 0);
    engine::LogCapture log;
    const engine::Rect r = ScreenManager::GetSafeAreaCameraRect();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.height, 1);
    EXPECT_EQ(ScreenManager::GetChangedAspect(), 1);
}

TEST_F(DeviceFixture, SafeAreaCameraFollowsTheSafeArea) {
    resize(2000, 1000);
    engine::LogCapture log;
    auto* camera = add<iPhoneXSafeArea>("Main Camera");
    EXPECT_FLOAT_EQ(camera->viewport.width, 1);

    screen->setSafeArea({100, 0, 1900, 1000});
    frame();
    EXPECT_FLOAT_EQ(camera->viewport.x, 0.05f);
    EXPECT_FLOAT_EQ(camera->viewport.width, 0.95f);
    log.clear();
    frame();
    EXPECT_FALSE(log.contains("::"));  // unchanged: not applied again
}

}  // namespace
}  // namespace devicetest
