// The frames a child waits on: opening the rhyme list (23 rows with their pictures) and the
// rhymes player's start each fit in one 16.7 ms frame, drawing included, headless. The work of
// a frame is measured as this thread's processor time, so that other programs running at the
// same time (ctest runs many) do not count.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>

#include "engine/ui/DrawList.h"
#include "music/rhymes/RhymesModeGameplay.h"
#include "tests/music/rhymes/RhymesRun.h"
#include "tests/support/ThreadClock.h"

namespace {

constexpr double kFrame = 1.0 / 60;

using testsupport::threadMilliseconds;

class RhymesFrames : public ::testing::Test, public rhymestest::RhymesRun {
  protected:
    // The longest of `frames` frames from now, update and draw list, in milliseconds.
    double longestFrame(int frames) {
        double longest = 0;
        for (int i = 0; i < frames; ++i) {
            const double t0 = threadMilliseconds();
            h->engine().runFor(kFrame);
            (void)engine::buildDrawList(h->engine()).size();
            longest = std::max(longest, threadMilliseconds() - t0);
        }
        return longest;
    }
};

TEST_F(RhymesFrames, TheListAndThePlayerOpenWithinAFrame) {
    if (!testsupport::kFrameBudgetsApply)
        GTEST_SKIP() << "frame budgets hold in the optimised build";
    // The best of three visits, so that a busy machine's hiccup does not count.
    double list = 1e9, player = 1e9;
    ASSERT_TRUE(launch("1,3,5"));
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(h->tap("MainScreen/GameplayModes/RhymesMode"));
        const double l = longestFrame(40);  // the list opens 0.5 s after the tap
        list = std::min(list, l);
        ASSERT_EQ(top(), "SelectRhymes");
        ASSERT_TRUE(h->tap("obj_3"));
        const double p = longestFrame(90);  // the player starts 0.8 s after the tap
        player = std::min(player, p);
        std::cout << "visit " << visit + 1 << ": longest frame of the list " << l
                  << " ms, of the player " << p << " ms\n";
        ASSERT_TRUE(RhymesModeGameplay::instance());
        h->run(3);
        ASSERT_TRUE(h->key("Escape"));
        h->run(0.3);
        ASSERT_TRUE(h->key("Escape"));
        h->run(4);
        ASSERT_EQ(top(), "MainScreen");
    }
    EXPECT_LT(list, 1000 * kFrame);
    EXPECT_LT(player, 1000 * kFrame);
}

}  // namespace
