#include "outreach/SpotAds_Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/DesktopInstalledApps.h"
#include "engine/services/FakeInstalledApps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "outreach/OutreachTypes.h"
#include "outreach/SpotAdsController.h"
#include "parents/MakerApps.h"
#include "tests/parents/PanelRun.h"

namespace {

using Tab = Setting_Panel_New::ScreenList;

constexpr const char* kView = "SpotAds_Screen/";
constexpr const char* kStorePrefix = "market://details?id=";
constexpr const char* kReferrer = "&referrer=utm_source%3DSA%26utm_campaign%3D";

// The settings panel opened on the KidsApp tab over the shipped main stage, with the maker's
// apps that `installed` names (by key) on the device when the run begins.
struct OtherAppsRun : paneltest::PanelRun {
    std::shared_ptr<engine::FakeInstalledApps> apps = std::make_shared<engine::FakeInstalledApps>();
    std::vector<MakerApps::App> table;

    // `device` stands in for the fake; `view` for the shipped view's template.
    explicit OtherAppsRun(const std::set<std::string>& installed = {},
                          std::shared_ptr<engine::InstalledApps> device = nullptr,
                          const std::string& ownPackage = {}, const std::string& view = {}) {
        registerOutreachSettings(*store.config);
        if (!ownPackage.empty()) store.config->set("PackageId", ownPackage);
        if (!view.empty()) extra["Prefabs/Outreach/SpotAds_Screen"] = view;
        store.config->set(SpotAdsController::kCampaignSetting, "Kids App&1");
        auto rows = MakerApps::load(*store.resources, store.config.get());
        EXPECT_TRUE(rows);
        if (rows) table = *rows;
        for (const std::string& key : installed) apps->installed.insert(packageOf(key));
        if (device)
            e.services().set<engine::InstalledApps>(device);
        else
            e.services().set<engine::InstalledApps>(apps);
        boot();
        open(Tab::KidsApp);
        run(0.6);  // the page's entrance and the gate of the tab's opening
        clearSounds();
    }

    std::string packageOf(const std::string& key) const {
        for (const MakerApps::App& app : table)
            if (app.key == key) return app.packageId;
        ADD_FAILURE() << "no app " << key;
        return {};
    }
    std::string storeLink(const std::string& key) const {
        return kStorePrefix + packageOf(key) + kReferrer + "Kids%20App%261";
    }
    SpotAds_Screen* view() {
        engine::Object* o = at("SpotAds_Screen");
        return o ? o->getComponent<SpotAds_Screen>() : nullptr;
    }
    void tapApp(const std::string& key) { tap(kView + std::string("btnGameObjectPanel/") + key); }
    void tapBottom() { tap(kView + std::string("btnDownload")); }
    std::string label() {
        engine::Object* text = at(kView + std::string("btnDownload/Text"));
        return text ? text->getComponent<engine::Text>()->text : "(no label)";
    }
    bool markShown(const std::string& key) {
        engine::Object* b = at(kView + std::string("btnGameObjectPanel/") + key);
        return b && b->children().front()->activeSelf();
    }
    bool bannerShown(const std::string& key) {
        engine::Object* b = at(kView + std::string("BigBaneerPanel/") + key);
        return b && b->activeInHierarchy();
    }
};

}  // namespace

// The bottom button opens the selected app: launched when it was on the device at the start,
// else its store page with the campaign referrer (the word escaped). The device is probed once:
// an app installed since still goes to its store, one removed since fails to launch and goes
// to its store too.
TEST(SpotAdsScreen, TheBottomButtonLaunchesAnAppFoundAtStartElseOpensItsStorePage) {
    struct Case {
        const char* label;
        const char* app;
        bool installedAtStart;
        const char* changeAfterStart;  // "install", "remove" or none
        bool launched;
    };
    const Case cases[] = {
        {"not installed", "ShapeSorter", false, nullptr, false},
        {"installed", "AnimalMatch", true, nullptr, true},
        {"installed after the start", "DinoDig", false, "install", false},
        {"removed after the start", "OceanPairs", true, "remove", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OtherAppsRun r(c.installedAtStart ? std::set<std::string>{c.app} : std::set<std::string>{});
        const std::string package = r.packageOf(c.app);
        if (c.changeAfterStart && std::string(c.changeAfterStart) == "install")
            r.apps->installed.insert(package);
        if (c.changeAfterStart && std::string(c.changeAfterStart) == "remove")
            r.apps->installed.erase(package);
        if (r.view()->CurrentActiveGame != c.app) {
            r.tapApp(c.app);
            r.run(0.6);
        }
        r.tapBottom();
        r.run(0.3);
        EXPECT_TRUE(r.links->opened.empty() && r.apps->launched.empty()) << "before 0.4 s";
        r.run(0.2);
        if (c.launched) {
            EXPECT_EQ(r.apps->launched, std::vector<std::string>{package});
            EXPECT_TRUE(r.links->opened.empty());
        } else {
            EXPECT_TRUE(r.apps->launched.empty());
            EXPECT_EQ(r.links->opened, std::vector<std::string>{r.storeLink(c.app)});
        }
    }
}

// On the desktop stand-in this app's own package counts as installed: a view that offers this
// app plays it, with no store page.
TEST(SpotAdsScreen, ThisAppsOwnRowLaunchesItself) {
    const std::string own = "org.example.thisapp";
    OtherAppsRun r({}, std::make_shared<engine::DesktopInstalledApps>(own, ""), own, R"(
<Object name="SpotAds_Screen" size="400,200">
  <SpotAds_Screen CurrentActiveGame="ShapeSorter" btnGameObjectPanel="btnGameObjectPanel"
      BigBaneerPanel="BigBaneerPanel" btnDownload="btnDownload"
      PlayNowTxtID="txtPlayNow" DownloadNowTxtID="txtDownloadNow"/>
  <Object name="BigBaneerPanel" size="10,10">
    <Object name="ShapeSorter" size="10,10"/>
    <Object name="Pipkin" size="10,10"/>
  </Object>
  <Object name="btnGameObjectPanel" pos="0,60" size="200,60">
    <Object name="ShapeSorter" pos="-50,0" size="60,60"><Image/><Button/><Object name="Selected"/></Object>
    <Object name="Pipkin" pos="50,0" size="60,60"><Image/><Button/><Object name="Selected"/></Object>
  </Object>
  <Object name="btnDownload" pos="0,-40" size="200,60"><Image/><Button/>
    <Object name="Text" size="200,60"><Text/><LocaleText_uGUI txtID="txtDownloadNow"/></Object>
  </Object>
</Object>)");
    r.tapApp("Pipkin");
    r.run(0.6);
    EXPECT_EQ(r.label(), "Play Now");
    r.tapBottom();
    r.run(0.5);
    EXPECT_TRUE(r.saw("outside: launch: maker's app"));
    EXPECT_TRUE(r.logSays("Launch app"));
    EXPECT_TRUE(r.links->opened.empty());
}

// The label follows the selection: play-now for an app found on the device, download-now
// otherwise; each press moves the mark and the banner with it.
TEST(SpotAdsScreen, TheLabelMarkAndBannerFollowTheSelectedApp) {
    OtherAppsRun r({"AnimalMatch"});
    EXPECT_EQ(r.view()->CurrentActiveGame, "ShapeSorter");
    EXPECT_EQ(r.label(), "Download Now");
    struct Step {
        const char* app;
        const char* label;
    };
    for (const Step& s : {Step{"AnimalMatch", "Play Now"}, Step{"TrainTracks", "Download Now"},
                          Step{"AnimalMatch", "Play Now"}}) {
        SCOPED_TRACE(s.app);
        const std::string before = r.view()->CurrentActiveGame;
        r.tapApp(s.app);
        r.run(0.6);
        EXPECT_EQ(r.view()->CurrentActiveGame, s.app);
        EXPECT_EQ(r.label(), s.label);
        EXPECT_TRUE(r.markShown(s.app) && r.bannerShown(s.app));
        EXPECT_FALSE(r.markShown(before) || r.bannerShown(before));
    }
}

// Presses that must not act twice: the selected app's own button does nothing at all (no
// click, the gate stays open), and a second bottom press inside the gate's 0.5 s opens nothing
// more.
TEST(SpotAdsScreen, RepeatedPressesActOnce) {
    OtherAppsRun r;
    r.tapApp("ShapeSorter");
    EXPECT_EQ(r.starts("ButtonClick"), 0);
    EXPECT_TRUE(InputController::canInput());

    r.tapBottom();
    r.run(0.2);
    r.tapBottom();
    r.run(1.0);
    EXPECT_EQ(r.starts("ButtonClick"), 1);
    EXPECT_EQ(r.links->opened.size(), 1u);

    // After the gate reopens a press counts again.
    r.tapBottom();
    r.run(0.6);
    EXPECT_EQ(r.links->opened.size(), 2u);
}

// The view's start ends the first-run help's other-apps step.
TEST(SpotAdsScreen, ShowingTheViewEndsTheOtherAppsHintStep) {
    OtherAppsRun r;
    EXPECT_EQ(r.pref("AppLaunchCountForHelp"), 3);
}

// The shipped view offers the same apps as buttons and as banners, every one a key of the
// maker's table (an unknown key would open nothing), each with its icon and its own banner.
TEST(SpotAdsScreen, TheShippedViewOffersKnownAppsWithTheirPictures) {
    OtherAppsRun r;
    std::set<std::string> keys;
    for (const MakerApps::App& app : r.table) keys.insert(app.key);
    auto namesUnder = [&](const std::string& panel) {
        std::vector<std::string> names;
        for (engine::Object* o : r.at(kView + panel)->children()) names.push_back(o->name());
        return names;
    };
    const std::vector<std::string> buttons = namesUnder("btnGameObjectPanel");
    EXPECT_EQ(buttons, namesUnder("BigBaneerPanel"));
    EXPECT_GE(buttons.size(), 2u);
    for (const std::string& key : buttons) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.count(key));
        for (const char* panel : {"btnGameObjectPanel/", "BigBaneerPanel/"}) {
            const auto* image =
                r.at(std::string(kView) + panel + key)->getComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(r.store.resources->exists(image->spritePath + ".png")) << image->spritePath;
        }
    }
}
