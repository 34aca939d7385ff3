/*
 * Drives the download throttle inside the booted menu by setting its public fields and calling its
 * update methods by hand, with the harness clock moving time on. One test covers the idle throttle
 * and the delayed game start, the other a countdown from its first text to the opening.
 */
#include "content/popups/MutliDownloadTimerController.h"

#include <gtest/gtest.h>

#include "tests/content/popups/PopupRun.h"

using popuptest::PopupRun;

namespace {

TEST(MutliDownloadTimerController, NeverHoldsADownloadBackAndStartsTheGameAfterTwoSeconds) {
    PopupRun m;
    m.load();
    auto* throttle = MutliDownloadTimerController::cached();
    ASSERT_NE(throttle, nullptr);  // placed in the main stage
    m.run(1.9);
    // 1.9 s and then 0.2 s more put the two checks at 1.9 s and 2.1 s, either side of the
    // two-second mark.
    EXPECT_FALSE(throttle->isGameStart);
    m.run(0.2);
    EXPECT_TRUE(throttle->isGameStart);
    throttle->UpdateDownloadAssetBundleDate();
    throttle->UpdateTimer();  // never started: changes nothing
    EXPECT_TRUE(throttle->isDownloadAssetBundleForToday);
    EXPECT_FALSE(throttle->isTimerRunning);
    EXPECT_EQ(throttle->displayTimeRemaining, "");
}

TEST(MutliDownloadTimerController, TheCountdownShowsMinutesAndSecondsThenOpens) {
    PopupRun m;
    m.boot();
    auto* throttle = MutliDownloadTimerController::cached();
    ASSERT_NE(throttle, nullptr);
    throttle->isDownloadAssetBundleForToday = false;
    throttle->isTimerRunning = true;
    // The end time lies on the realtime clock, 65 s ahead, which reads as one minute and five
    // seconds; the 66 s run below passes it by one.
    throttle->lastAssetBundleDate = m.e.clock().realtimeSinceStartup() + 65;
    throttle->UpdateTimer();
    EXPECT_EQ(throttle->displayTimeRemaining, "01:05");
    m.run(66);
    throttle->UpdateTimer();
    EXPECT_EQ(throttle->displayTimeRemaining, MutliDownloadTimerController::kNextDownloadStart);
    EXPECT_TRUE(throttle->isDownloadAssetBundleForToday);
    EXPECT_FALSE(throttle->isTimerRunning);
}

}  // namespace
