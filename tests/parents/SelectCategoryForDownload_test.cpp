#include "parents/SelectCategoryForDownload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadCompletePopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "parents/SelectCategoryDownloadNavigation.h"
#include "parents/Setting_Panel_New.h"
#include "shell/GameUIController.h"
#include "shell/ParentSectionLinks.h"
#include "tests/support/AppHarness.h"

namespace {

using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
using OpenFrom = GameUIController::SELECTCATEGORY_OPENFROM;
constexpr const char* kScreen = "SelectCategoryForDownload";
constexpr int kWild = 5;  // "wild_animals_pack_1"

std::uintmax_t packBytes(const char* pack) {
    std::uintmax_t total = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(testsupport::sourceDataDir() / "Store" / pack))
        total += f.file_size();
    return total;
}

// The whole app on the shipped store on the simulated clock; the download screen is opened as
// the parental gate opens it (Images route, granted), or from the options page.
struct DownloadScreenRun {
    testsupport::AppHarness h;
    std::vector<std::pair<int, bool>> completions;

    explicit DownloadScreenRun(app::AppOptions options = {},
                               std::function<void(engine::Preferences&)> prefs = {})
        : h(std::move(options)) {
        if (prefs)
            h.configureServices() = [prefs](engine::Engine& e) {
                if (auto* p = e.service<engine::Preferences>()) prefs(*p);
            };
        const engine::Status booted = h.boot();
        EXPECT_TRUE(booted) << (booted ? "" : booted.error().message);
        h.run(8);
        PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().join(
            [this](int id, bool ok) { completions.emplace_back(id, ok); }, this);
    }
    ~DownloadScreenRun() {
        PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().leaveAll(this);
    }

    SelectCategoryForDownload* openFromGate(Route route = Route::Images) {
        GameUIController::Instance()->nextScreen_fromParentSection = route;
        GameUIController::_selectCategoryOpenFrom = OpenFrom::MainScreen;
        engine::Object* o = StackManager::Instance()->SpawnUIScreen(kScreen);
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        ParentSectionLinks::selectCategoryOpenSettingsScreen(o, static_cast<int>(route));
        AdultAccess::grant(o);
        h.run(0.6);
        return o->getComponent<SelectCategoryForDownload>();
    }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    bool onStack(const std::string& name) {
        for (const auto& entry : StackManager::Instance()->GameWindowStack)
            if (entry.get() && entry.get()->name() == name) return true;
        return false;
    }
    engine::Object* find(const std::string& below) {
        return h.engine().stage().findPath(std::string("UICanvas/") + kScreen +
                                           "/Panel/SelectionDetailsPanel/Images/" + below);
    }
    engine::Object* box(int id) {
        return find("ScrollView/Images_Panel/Container_" + std::to_string(id));
    }
    bool shown(engine::Object* o) { return o && o->activeInHierarchy(); }
    std::string percentOn(int id) {
        engine::Object* o = box(id) ? box(id)->find("Image_downloadBG/Txt_Downloading") : nullptr;
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    void tapBox(int id) {
        ASSERT_TRUE(h.tap(std::string("UICanvas/") + kScreen +
                          "/Panel/SelectionDetailsPanel/Images/ScrollView/Images_Panel/Container_" +
                          std::to_string(id)));
    }
    // Runs in 0.05 s steps until the first completion; the seconds it took.
    double runUntilCompleted(double limit = 30) {
        double t = 0;
        while (completions.empty() && t < limit) {
            h.run(0.05);
            t += 0.05;
        }
        return t;
    }
};

TEST(SelectCategoryForDownload, TheContainerNameGivesThePackIdOnlyFor5To18) {
    struct Case {
        const char* name;
        int id;
    };
    for (const Case& c : std::vector<Case>{{"Container_5", 5},
                                           {"Container_18", 18},
                                           {"Container_4", 0},
                                           {"Container_19", 0},
                                           {"Container_", 0},
                                           {"Container_7x", 0},
                                           {"Container_-6", 0},
                                           {"Container", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectCategoryForDownload::packIdOf(c.name), c.id);
    }
}

TEST(SelectCategoryDownloadNavigation, TheNeighbourTableWiresTwoColumnsAndWrapsToTheClose) {
    using N = SelectCategoryDownloadNavigation::Neighbours;
    constexpr int X = SelectCategoryDownloadNavigation::kWrap;
    EXPECT_TRUE(SelectCategoryDownloadNavigation::neighbourTable(0).empty());
    EXPECT_EQ(SelectCategoryDownloadNavigation::neighbourTable(1),
              (std::vector<N>{{X, X, X, X}, {0, 0, 0, 0}}));
    EXPECT_EQ(SelectCategoryDownloadNavigation::neighbourTable(2),
              (std::vector<N>{{X, 1, X, 1}, {0, X, 0, X}, {1, 0, 1, 0}}));
    // Three left: Down from A0 reaches A2, Right A1; Down from A2 the close, and on to A0.
    EXPECT_EQ(SelectCategoryDownloadNavigation::neighbourTable(3),
              (std::vector<N>{{X, 2, X, 1}, {0, 2, 0, 2}, {0, X, 1, X}, {2, 0, 2, 0}}));
}

// The first opening with only the built-in packs: a container per missing pack, the list and
// not the all-done panel, the badge seen and recorded; the route Videos opens the same tab.
TEST(SelectCategoryForDownload, OpensWithAContainerPerMissingPackOnTheImagesTab) {
    for (Route route : {Route::Images, Route::Videos}) {
        SCOPED_TRACE(static_cast<int>(route));
        DownloadScreenRun r;
        auto* prefs = r.h.engine().service<engine::Preferences>();
        EXPECT_EQ(prefs->getInt(SelectCategoryForDownload::kBadgeKey, 0), 0);
        ASSERT_NE(r.openFromGate(route), nullptr);
        EXPECT_EQ(r.top(), kScreen);
        for (int id = 5; id <= 18; ++id) EXPECT_TRUE(r.shown(r.box(id))) << id;
        EXPECT_TRUE(r.shown(r.find("ScrollView/Images_Panel")));
        EXPECT_FALSE(r.shown(r.find("NoImages_Panel")));
        EXPECT_EQ(prefs->getInt(SelectCategoryForDownload::kBadgeKey, 0), 1);
        EXPECT_FALSE(r.shown(r.h.engine().stage().findPath(
            std::string("UICanvas/") + kScreen + "/Panel/TabSelectionPanel/btn-Images/badge")));
        EXPECT_TRUE(r.shown(r.h.engine().stage().findPath(
            std::string("UICanvas/") + kScreen + "/Panel/TabSelectionPanel/btn-Images/Selectbtn")));
    }
}

// Every pack on the device: the all-done panel at opening. The last pack downloaded: the
// all-done panel and the completed popup without its more-downloads option.
TEST(SelectCategoryForDownload, NoPackLeftShowsTheAllDonePanel) {
    for (int missing : {0, kWild}) {
        SCOPED_TRACE(missing);
        DownloadScreenRun r;
        for (auto& row : PhotoAssetBundleManager::instance()->lstPhotoBundleDataDetails)
            row.isBundleDownloaded = row.Bundle_Id != missing;
        ASSERT_NE(r.openFromGate(), nullptr);
        EXPECT_EQ(r.shown(r.find("ScrollView/Images_Panel")), missing != 0);
        EXPECT_EQ(r.shown(r.find("NoImages_Panel")), missing == 0);
        if (missing == 0) continue;
        r.tapBox(kWild);
        r.runUntilCompleted();
        r.h.run(0.6);
        ASSERT_EQ(r.top(), "DownloadCompletedPopup");
        EXPECT_TRUE(r.shown(r.find("NoImages_Panel")));
        EXPECT_FALSE(
            r.shown(r.h.engine().stage().findPath(std::string("UICanvas/DownloadCompletedPopup/") +
                                                  DownloadCompletePopup::kMoreDownloadPath)));
    }
}

// A 6 s download against a 4 s one: the percentage at once and every 0.25 s, the progress
// popup 5 s after the tap only for the slow one (closed by the success), the completed popup
// 0.5 s after the end, the container gone.
TEST(SelectCategoryForDownload, ADownloadShowsItsPercentageAndItsPopupsOnTime) {
    struct Case {
        double seconds;
        bool progressPopup;
    };
    for (const Case& c : std::vector<Case>{{6, true}, {4, false}}) {
        SCOPED_TRACE(c.seconds);
        app::AppOptions options;
        options.packBandwidth = static_cast<double>(packBytes("wild_animals_pack_1")) / c.seconds;
        DownloadScreenRun r(options);
        ASSERT_NE(r.openFromGate(), nullptr);
        r.tapBox(kWild);
        EXPECT_EQ(r.percentOn(kWild).back(), '%') << "shown at once";
        std::vector<std::string> seen{r.percentOn(kWild)};
        double t = 0;
        bool popupBefore5 = false, popupAfter5 = false;
        while (r.completions.empty() && t < 20) {
            r.h.run(0.25);
            t += 0.25;
            if (r.completions.empty()) seen.push_back(r.percentOn(kWild));
            if (r.onStack("DownloadProcessDisplayPopup"))
                (t < 4.9 ? popupBefore5 : popupAfter5) = true;
        }
        ASSERT_EQ(r.completions, (std::vector<std::pair<int, bool>>{{kWild, true}}));
        EXPECT_NEAR(t, c.seconds, 0.75);
        EXPECT_FALSE(popupBefore5);
        EXPECT_EQ(popupAfter5, c.progressPopup);
        EXPECT_GE(std::set<std::string>(seen.begin(), seen.end()).size(),
                  static_cast<std::size_t>(c.seconds * 2))
            << "the percentage follows the download";
        r.h.run(0.1);
        EXPECT_FALSE(r.onStack("DownloadProcessDisplayPopup")) << "closed by the success";
        EXPECT_FALSE(r.shown(r.box(kWild)));
        EXPECT_FALSE(r.onStack("DownloadCompletedPopup"));
        r.h.run(0.5);
        EXPECT_EQ(r.top(), "DownloadCompletedPopup");
    }
}

// Taps during a download: the same container brings the progress popup at once, another one
// "DownloadingRunning" (which the success then closes, and only it); no second download.
TEST(SelectCategoryForDownload, TapsDuringADownloadStartNoSecondOne) {
    app::AppOptions options;
    options.packBandwidth = 200'000;
    DownloadScreenRun r(options);
    ASSERT_NE(r.openFromGate(), nullptr);
    r.tapBox(kWild);
    r.h.run(0.6);
    r.tapBox(kWild);
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "DownloadProcessDisplayPopup");
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(0.6);
    ASSERT_EQ(r.top(), kScreen);
    r.tapBox(7);
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "DownloadingRunning");
    EXPECT_TRUE(r.shown(r.box(7)->find("DownloadIcon"))) << "nothing started for it";
    r.runUntilCompleted();
    EXPECT_EQ(r.completions, (std::vector<std::pair<int, bool>>{{kWild, true}}));
    r.h.run(0.1);
    EXPECT_EQ(r.top(), kScreen) << "the running popup closed itself and nothing else";
    r.h.run(0.5);
    EXPECT_EQ(r.top(), "DownloadCompletedPopup");
}

// Another pack's completion while this screen shows a download (a start-up reload, say): that
// container is brought up to date, no popup opens, and the running percentage goes on.
TEST(SelectCategoryForDownload, AnotherPacksCompletionLeavesTheShownDownloadRunning) {
    app::AppOptions options;
    options.packBandwidth = 200'000;
    DownloadScreenRun r(options);
    SelectCategoryForDownload* screen = r.openFromGate();
    ASSERT_NE(screen, nullptr);
    r.tapBox(kWild);
    r.h.run(1);
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get()(9, true);
    PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get()(2, true);  // no container
    r.h.run(1);
    EXPECT_FALSE(r.shown(r.box(9)));
    EXPECT_EQ(r.top(), kScreen);
    EXPECT_TRUE(screen->isDownloadPhotoBundle);
    const std::string before = r.percentOn(kWild);
    r.h.run(1);
    EXPECT_NE(r.percentOn(kWild), before) << "the percentage still runs";
    r.tapBox(7);
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "DownloadingRunning") << "no second download over the running one";
}

// Reopened during a download, the screen shows that download's percentage and reports its end.
TEST(SelectCategoryForDownload, ReopenedDuringADownloadShowsItsPercentage) {
    app::AppOptions options;
    options.packBandwidth = 200'000;
    DownloadScreenRun r(options);
    ASSERT_NE(r.openFromGate(), nullptr);
    r.tapBox(kWild);
    r.h.run(1);
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(1);
    ASSERT_FALSE(r.onStack(kScreen));
    ASSERT_NE(r.openFromGate(), nullptr);
    EXPECT_TRUE(r.shown(r.box(kWild)->find("Image_downloadBG")));
    const std::string shown = r.percentOn(kWild);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(std::atoi(shown.c_str()), 0);
    r.runUntilCompleted();
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "DownloadCompletedPopup");
}

// Closing: opened from the options page the panel comes back on its Settings tab, still open
// to the parent; opened through the gate nothing reopens. Over the screen the offline popup's
// button closes only itself.
TEST(SelectCategoryForDownload, ClosingReopensThePanelOnlyForTheOptionsPage) {
    for (OpenFrom from : {OpenFrom::SettingScreen, OpenFrom::MainScreen}) {
        SCOPED_TRACE(static_cast<int>(from));
        DownloadScreenRun r;
        ASSERT_NE(r.openFromGate(), nullptr);
        GameUIController::_selectCategoryOpenFrom = from;
        ASSERT_TRUE(StackManager::Instance()->SpawnUIScreen("NoInternetConnectionErrorPopup"));
        r.h.run(0.6);
        ASSERT_TRUE(r.h.tap("UICanvas/NoInternetConnectionErrorPopup/Main_Content/btn_Ok"));
        r.h.run(1);
        ASSERT_EQ(r.top(), kScreen) << "the screen stays";
        ASSERT_TRUE(r.h.tap(std::string("UICanvas/") + kScreen + "/Panel/Btn_Close"));
        r.h.run(1);
        EXPECT_FALSE(r.onStack(kScreen));
        if (from == OpenFrom::SettingScreen) {
            ASSERT_EQ(r.top(), "Setting_Panel");
            Setting_Panel_New* panel = Setting_Panel_New::Instance->get();
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(AdultAccess::covers(panel->object()));
        } else {
            EXPECT_EQ(r.top(), "MainScreen");
        }
    }
}

// The notice that downloads were reset shows once, 0.5 s after the first opening.
TEST(SelectCategoryForDownload, TheResetNoticeShowsOnce) {
    DownloadScreenRun r({}, [](engine::Preferences& p) {
        (void)p.setInt(SelectCategoryForDownload::kResetNoticeKey, 1);
    });
    ASSERT_NE(r.openFromGate(), nullptr);
    EXPECT_EQ(r.top(), "ResetDownloadDataPopup");
    EXPECT_EQ(r.h.engine().service<engine::Preferences>()->getInt(
                  SelectCategoryForDownload::kResetNoticeKey, 0),
              2);
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(0.6);
    ASSERT_TRUE(r.h.key("Escape"));
    r.h.run(1);
    ASSERT_NE(r.openFromGate(), nullptr);
    EXPECT_EQ(r.top(), kScreen);
}

}  // namespace
