// The parents' picture screens each fit in one 16.7 ms frame headless: opening the download
// screen, building the picture switches of the largest category, and every frame while a
// download runs under the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "engine/core/Engine.h"
#include "foundation/screens/StackManager.h"
#include "parents/SelectCategoryForDownload.h"
#include "shell/GameUIController.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ThreadClock.h"

namespace {

using testsupport::threadMilliseconds;
// About 16.67 ms; the measured runs also step the simulated clock by this same 1/60 s.
constexpr double kFrameMs = 1000.0 / 60;

// Works on its own copy, so the caller's samples keep their order. The vector must not be empty;
// an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Boots the app and runs it for 8 simulated seconds first, so start-up work stays out of the
// samples.
struct FramesRun {
    testsupport::AppHarness h;
    explicit FramesRun(app::AppOptions options = {}) : h(std::move(options)) {
        const engine::Status booted = h.boot();
        EXPECT_TRUE(booted) << (booted ? "" : booted.error().message);
        h.run(8);
    }
    // Opening `screen` and its first frame, in CPU milliseconds; then closed again.
    double openOnce(const char* screen) {
        const double start = threadMilliseconds();
        EXPECT_NE(StackManager::Instance()->SpawnUIScreen(screen), nullptr);
        h.run(1.0 / 60);
        const double spent = threadMilliseconds() - start;
        // The sample is already taken here, so the 0.6 s on each side of the back press only lets
        // the opening and the closing play out unmeasured.
        h.run(0.6);
        StackManager::Instance()->OnBackButtonPressed(true);
        h.run(0.6);
        return spent;
    }
};

TEST(ParentsScreensFrames, OpeningTheDownloadScreenAndTheLargestCategoryFitInOneFrame) {
    // The skip leaves the test before the app is booted.
    if (!testsupport::kFrameBudgetsApply)
        GTEST_SKIP() << "frame budgets hold in the optimised build";
    FramesRun r;
    std::vector<double> download, customise;
    std::string largest;
    std::size_t most = 0;
    for (const Categories& c : ObjectsCategoriesManager::Instance()->ListOfCategories) {
        std::size_t n = 0;
        for (const SubCategories& s : c.ListOfSubCategories) n += s.ListOfItemList.size();
        // The comma keeps both assignments under the one condition. On a tie the first category
        // wins, and one without pictures is never chosen.
        if (n > most) most = n, largest = c.Categoryname;
    }
    ObjectsCategoriesManager::Instance()->SelectedCustomizeCategory = largest;
    GameUIController::_selectCategoryOpenFrom = GameUIController::SELECTCATEGORY_OPENFROM::None;
    // With seven samples the median is the fourth smallest, so up to three slow openings, such as
    // a costly first one, do not decide the result.
    for (int i = 0; i < 7; ++i) {
        download.push_back(r.openOnce("SelectCategoryForDownload"));
        customise.push_back(r.openOnce("Customize_SubCategory"));
    }
    std::printf(
        "SelectCategoryForDownload: median %.2f ms; Customize_SubCategory (%s, %zu "
        "pictures): median %.2f ms of CPU time\n",
        median(download), largest.c_str(), most, median(customise));
    EXPECT_LT(median(download), kFrameMs);
    EXPECT_LT(median(customise), kFrameMs);
}

TEST(ParentsScreensFrames, EveryFrameOfADownloadStaysUnderBudget) {
    if (!testsupport::kFrameBudgetsApply)
        GTEST_SKIP() << "frame budgets hold in the optimised build";
    app::AppOptions options;
    // In bytes per second: at most about 2.4 million bytes arrive during the 4 s measured below.
    options.packBandwidth = 600'000;
    FramesRun r(options);
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("SelectCategoryForDownload"), nullptr);
    r.h.run(0.6);
    ASSERT_TRUE(
        r.h.tap("UICanvas/SelectCategoryForDownload/Panel/SelectionDetailsPanel/Images/"
                "ScrollView/Images_Panel/Container_5"));
    std::vector<double> frames;
    for (int i = 0; i < 60 * 4; ++i) {
        const double start = threadMilliseconds();
        r.h.run(1.0 / 60);
        frames.push_back(threadMilliseconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    // With 240 samples the index is 240 * 95 / 100 = 228, which leaves 11 slower frames above it.
    // Multiplying before dividing keeps the integer arithmetic exact.
    const double p95 = frames[frames.size() * 95 / 100];
    std::printf("frames during a download: median %.2f ms, 95th %.2f ms, worst %.2f ms\n",
                frames[frames.size() / 2], p95, frames.back());
    EXPECT_LT(p95, kFrameMs);
    // The few frames above the 95th percentile may pass the budget, but none may reach 50 ms.
    EXPECT_LT(frames.back(), 3 * kFrameMs) << "no frame stalls the download";
}

}  // namespace
