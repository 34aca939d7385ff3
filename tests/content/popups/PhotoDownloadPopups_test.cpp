#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadPopupLinks.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackFaultRule.h"
#include "engine/io/Preferences.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Text.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "tests/support/AppHarness.h"

namespace {

using engine::NetworkReachability;
using engine::PackDelivery;

constexpr const char* kDownloadScreen = "SelectCategoryForDownload";
constexpr const char* kPanel = "Setting_Panel";
constexpr int kBirds = 6;  // "birds_pack_1"

// The whole app on the shipped store packs, with the parents' settings panel, the image
// download screen and the picture picker stood in by empty screens. The test plays the image
// download screen: it starts a picture download, opens the popups by name as that screen
// does, and taps their buttons through the event system.
struct DownloadRun {
    testsupport::AppHarness h;
    std::vector<int> shownPercentages;
    std::vector<std::pair<int, bool>> completions;

    explicit DownloadRun(app::AppOptions options) : h(std::move(options)) {
        for (const char* name : {kDownloadScreen, kPanel, "Select Category"})
            h.serve(std::string("Prefabs/UIScreens/") + name,
                    std::string("<Object name=\"") + name +
                        "\" anchorMin=\"0,0\" anchorMax=\"1,1\" size=\"0,0\"/>");
        const engine::Status booted = h.boot();
        EXPECT_TRUE(booted) << (booted ? "" : booted.error().message);
        h.run(8);
        EXPECT_EQ(top(), "MainScreen");
        DownloadPopupLinks::isSettingPanelShown = [this] { return onStack(kPanel); };
        DownloadPopupLinks::isImageDownloadScreenShown = [this] {
            return onStack(kDownloadScreen);
        };
        PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().join(
            [this](int id, bool ok) { completions.emplace_back(id, ok); }, this);
    }

    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    bool onStack(const std::string& name) {
        for (const auto& entry : StackManager::Instance()->GameWindowStack)
            if (entry.get() && entry.get()->name() == name) return true;
        return false;
    }
    void open(const std::string& name) {
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(name), nullptr) << name;
        h.run(0.6);  // the window drops in and the gate opens again
        ASSERT_EQ(top(), name);
    }
    // The parent asks for the birds in the image download screen of the settings panel.
    void startBirdsFromTheSettingsPanel() {
        open(kPanel);
        open(kDownloadScreen);
        GameUIController::Instance()->nextScreen_fromParentSection =
            GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images;
        PhotoAssetBundleManager::instance()->DownloadAssetFromServer(kBirds);
    }
    // The percentage a popup shows ("37%" gives 37), or -1.
    int percentageOf(const std::string& popup) {
        engine::Object* o =
            h.engine().stage().findPath("UICanvas/" + popup + "/Main_Content/txt_percentage");
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        if (!text || text->text.empty() || text->text.back() != '%') return -1;
        return std::atoi(text->text.c_str());
    }
    // Runs until the download completes, reading the popup's percentage every 0.25 s.
    void followUntilCompleted(const std::string& popup, double limit = 60) {
        if (onStack(popup)) shownPercentages.push_back(percentageOf(popup));
        for (double t = 0; t < limit && completions.empty(); t += 0.25) {
            h.run(0.25);
            if (onStack(popup)) shownPercentages.push_back(percentageOf(popup));
        }
        ASSERT_FALSE(completions.empty()) << "the download never completed";
    }
    bool birdsAvailable() {
        for (const Categories& c : ObjectsCategoriesManager::Instance()->ListOfCategories)
            if (c.Categoryname == "Birds") return c.isDownloadedFromAssetBundle;
        return false;
    }
    void tap(const std::string& path) { ASSERT_TRUE(h.tap("UICanvas/" + path)) << path; }
};

bool risesFromZero(const std::vector<int>& shown, int atMost) {
    return !shown.empty() && std::is_sorted(shown.begin(), shown.end()) && shown.front() >= 0 &&
           shown.back() <= atMost;
}

// A slow download: the progress popup follows it in whole percentages; "DownloadingRunning"
// shows the same value and closes itself on the success; the completed popup's play-now leads
// through the download screen and the settings panel to picture mode's picker with the birds
// there.
TEST(PhotoDownloadPopups, ASlowDownloadIsFollowedToTheEndAndPlayNowLeadsToThePicker) {
    app::AppOptions options;
    options.packBandwidth = 60'000;
    DownloadRun r(options);
    r.startBirdsFromTheSettingsPanel();
    r.open("DownloadProcessDisplayPopup");
    r.h.run(2);
    const int midway = r.percentageOf("DownloadProcessDisplayPopup");
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // A second download tapped meanwhile: the running popup over the progress popup.
    r.open("DownloadingRunning");
    EXPECT_NEAR(r.percentageOf("DownloadingRunning"),
                PhotoAssetBundleManager::instance()->downloadingProgress, 0.5);
    r.followUntilCompleted("DownloadingRunning");
    EXPECT_EQ(r.completions, (std::vector<std::pair<int, bool>>{{kBirds, true}}));
    EXPECT_TRUE(risesFromZero(r.shownPercentages, 100));
    EXPECT_GE(std::set<int>(r.shownPercentages.begin(), r.shownPercentages.end()).size(), 4u)
        << "the popup follows the download";
    r.h.run(0.6);
    EXPECT_FALSE(r.onStack("DownloadingRunning")) << "closed by the success";
    EXPECT_EQ(r.top(), "DownloadProcessDisplayPopup");
    EXPECT_TRUE(r.birdsAvailable());
    // The download screen takes its progress popup off and shows the completed one.
    r.tap("DownloadProcessDisplayPopup/Main_Content/btn_Close");
    r.h.run(0.6);
    ASSERT_EQ(r.top(), kDownloadScreen);
    r.open("DownloadCompletedPopup");
    r.tap("DownloadCompletedPopup/Main_Content/btn_PlayNow");
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "Select Category");
    EXPECT_FALSE(r.onStack(kDownloadScreen));
    EXPECT_FALSE(r.onStack(kPanel));
    EXPECT_EQ(GameUIController::Instance()->gameModeName, "PictureMode");
}

// Downloads that end badly: a transfer that breaks off at 40 %, the connection lost midway and
// cellular data denied. The running popup stays open, the download screen shows the offline
// popup, whose button closes only itself, at once; nothing is recorded.
TEST(PhotoDownloadPopups, AFailedDownloadLeavesTheRunningPopupAndShowsTheOfflinePopup) {
    struct Case {
        const char* name;
        std::function<void(app::AppOptions&)> options;
        std::function<void(DownloadRun&)> midway;
        int shownAtLeast;  // the last percentage shown before the end lies in this range
        int shownAtMost;
    };
    const std::vector<Case> cases{
        {"fault at 40 %",
         [](app::AppOptions& o) {
             auto rule = engine::PackFaultRule::parse("birds_pack_1:fail@0.4");
             ASSERT_TRUE(rule);
             o.packFaults.push_back(*rule);
         },
         {},
         30,
         40},
        {"offline midway",
         {},
         [](DownloadRun& r) { EXPECT_EQ(r.h.app().runScript("network offline\n"), 0); },
         50,
         70},
        {"cellular data denied",
         [](app::AppOptions& o) {
             o.network = NetworkReachability::ViaCarrierDataNetwork;
             o.wifiOnly = true;
             o.cellularAnswer = PackDelivery::CellularAnswer::Deny;
         },
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::AppOptions options;
        options.packBandwidth = 60'000;
        if (c.options) c.options(options);
        DownloadRun r(options);
        r.startBirdsFromTheSettingsPanel();
        r.open("DownloadingRunning");
        if (c.midway) {
            while (PhotoAssetBundleManager::instance()->downloadingProgress < 50 &&
                   r.completions.empty()) {
                r.h.run(0.25);
                r.shownPercentages.push_back(r.percentageOf("DownloadingRunning"));
            }
            c.midway(r);
        }
        r.followUntilCompleted("DownloadingRunning");
        EXPECT_EQ(r.completions, (std::vector<std::pair<int, bool>>{{kBirds, false}}));
        EXPECT_TRUE(risesFromZero(r.shownPercentages, c.shownAtMost))
            << ::testing::PrintToString(r.shownPercentages);
        EXPECT_GE(r.shownPercentages.back(), c.shownAtLeast)
            << ::testing::PrintToString(r.shownPercentages);
        r.h.run(1);
        EXPECT_EQ(r.top(), "DownloadingRunning") << "only a success closes it";
        r.tap("DownloadingRunning/Main_Content/btn_Ok");
        r.h.run(0.6);
        ASSERT_EQ(r.top(), kDownloadScreen);
        r.open("NoInternetConnectionErrorPopup");
        r.tap("NoInternetConnectionErrorPopup/Main_Content/btn_Ok");
        EXPECT_EQ(r.top(), kDownloadScreen);
        r.h.run(1);
        EXPECT_EQ(r.top(), kDownloadScreen) << "the download screen stays";
        EXPECT_FALSE(r.birdsAvailable());
        EXPECT_FALSE(r.h.engine().service<engine::Preferences>()->has(
            PhotoAssetBundleManager::kDownloadedIdsKey));
    }
}

// Every popup opens by name over a running picture download, the picture progress popups show
// its percentage, and the back key takes each off again.
TEST(PhotoDownloadPopups, EveryPopupOpensByNameAndTheBackKeyClosesIt) {
    app::AppOptions options;
    options.packBandwidth = 60'000;
    DownloadRun r(options);
    r.startBirdsFromTheSettingsPanel();
    r.h.run(2);
    for (const char* name :
         {"DownloadProcessDisplayPopup", "DownloadingRunning", "DownloadCompletedPopup",
          "DownloadFromSettingScreenPopup", "DownloadProcessOfRhymesPopupPortrait",
          "DownloadCompletedOfRhymesPopup", "NoInternetConnectionErrorPopup",
          "NoInternetConnectionErrorPopupPortrait", "ConnectionError", "NextDownloadTimerPopup",
          "NextRhymesDownloadTimerPopup", "NextRhymesDownloadTimerPopupLandscape",
          "ResetDownloadDataPopup"}) {
        SCOPED_TRACE(name);
        r.open(name);
        const std::string popup = name;
        if (popup == "DownloadProcessDisplayPopup" || popup == "DownloadingRunning") {
            const int shown = r.percentageOf(popup);
            EXPECT_GT(shown, 0);
            EXPECT_NEAR(shown, PhotoAssetBundleManager::instance()->downloadingProgress, 3);
        }
        ASSERT_TRUE(r.h.key("Escape"));
        r.h.run(0.6);
        EXPECT_EQ(r.top(), kDownloadScreen);
    }
    EXPECT_TRUE(r.completions.empty()) << "the download runs on under the popups";
}

}  // namespace
