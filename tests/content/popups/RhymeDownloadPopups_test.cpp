#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Text.h"
#include "foundation/screens/StackManager.h"
#include "tests/content/rhymes/RhymeFixturePack.h"
#include "tests/support/AppHarness.h"

namespace {

using engine::NetworkReachability;
using engine::PackDelivery;
using Event = std::pair<int, bool>;

constexpr const char* kProgress = "DownloadProcessOfRhymesPopupPortrait";
constexpr const char* kCompleted = "DownloadCompletedOfRhymesPopup";
constexpr const char* kOffline = "NoInternetConnectionErrorPopupPortrait";
constexpr int kWheels = 5;  // "the_wheels_on_the_bus"

// The whole app with a store of two small rhyme packs (the built-in rhyme and rhyme 5) in
// place of the shipped one. The test plays the rhyme list: it starts a rhyme download as the
// list does after the parental gate, opens the rhyme popups by name and taps their buttons
// through the event system.
struct RhymeDownloadRun {
    testsupport::TempDir store;
    std::shared_ptr<PackDelivery> delivery;
    testsupport::AppHarness h;
    std::vector<int> shownPercentages;
    std::vector<Event> completions;

    explicit RhymeDownloadRun(const std::function<void(PackDelivery&)>& setUp,
                              app::AppOptions options = {})
        : h(std::move(options)) {
        rhymetest::writeRhymePack(store.path(), "twinkle_twinkle_little_star", 0.5, true);
        rhymetest::writeRhymePack(store.path(), "the_wheels_on_the_bus", 3);  // about 130 kB
        h.configureServices() = [this, setUp](engine::Engine& e) {
            delivery = std::make_shared<PackDelivery>(
                store.path(), e.service<engine::Files>()->root(engine::Folder::Data) / "packs",
                *e.service<engine::Reachability>());
            delivery->setResources(e.service<engine::Resources>());
            delivery->setBandwidth(30'000);
            setUp(*delivery);
            e.services().set(delivery);
            e.addFrameHook(engine::FramePhase::Outside,
                           [&e, d = delivery] { d->advance(e.clock().unscaledDeltaTime()); });
        };
        const engine::Status booted = h.boot();
        EXPECT_TRUE(booted) << (booted ? "" : booted.error().message);
        h.run(8);
        EXPECT_EQ(top(), "MainScreen");
        RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted.get().join(
            [this](int id, bool ok) { completions.emplace_back(id, ok); }, this);
    }

    RhymesAssetBundleManager* library() { return RhymesAssetBundleManager::instance(); }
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
    void tap(const std::string& path) { ASSERT_TRUE(h.tap("UICanvas/" + path)) << path; }
    // The percentage the progress popup shows ("37%" gives 37), or -1.
    int shown() {
        engine::Object* o = h.engine().stage().findPath(std::string("UICanvas/") + kProgress +
                                                        "/Main_Content/txt_percentage");
        auto* text = o ? o->getComponent<engine::Text>() : nullptr;
        if (!text || text->text.empty() || text->text.back() != '%') return -1;
        return std::atoi(text->text.c_str());
    }
    // Runs frame by frame until the download ends (or `stopEarly` says so), keeping every new
    // percentage the progress popup shows; each is the library's progress of that frame or the
    // one before (the popup reads it at its own refresh).
    void follow(double limit = 30, const std::function<bool()>& stopEarly = {}) {
        float before = library()->downloadingProgress;
        for (double t = 0; t < limit && completions.empty(); t += h.engine().fixedFrame()) {
            if (stopEarly && stopEarly()) return;
            h.engine().step(h.engine().fixedFrame());
            const float now = library()->downloadingProgress;
            const int percentage = shown();
            if (percentage != -1 &&
                (shownPercentages.empty() || percentage != shownPercentages.back())) {
                shownPercentages.push_back(percentage);
                EXPECT_TRUE(percentage == before || percentage == now)
                    << percentage << " shown, the library had " << before << " then " << now;
            }
            before = now;
        }
    }
    // The rhyme list's start of a download after the gate, with its progress popup.
    void startWheels() {
        library()->DownloadAssetFromServer(kWheels);
        EXPECT_EQ(library()->downloadingProgress, 0);
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(kProgress), nullptr);
    }
    std::string recorded() {
        return h.engine().service<engine::Preferences>()->getString(
            RhymesAssetBundleManager::kDownloadedIdsKey, "<absent>");
    }
};

bool risesWithin(const std::vector<int>& shown, int atMost) {
    return !shown.empty() && std::is_sorted(shown.begin(), shown.end()) && shown.front() >= 0 &&
           shown.back() <= atMost;
}

// A slow rhyme download: the progress popup follows it in whole percentages from 0; the
// completed popup follows and its button leads back to the screen below.
TEST(RhymeDownloadPopups, ASlowDownloadIsFollowedToTheEndAndTheCompletedPopupCloses) {
    RhymeDownloadRun r([](PackDelivery&) {});
    r.startWheels();
    r.follow();
    ASSERT_EQ(r.completions, (std::vector<Event>{{kWheels, true}}));
    EXPECT_TRUE(risesWithin(r.shownPercentages, 100));
    EXPECT_EQ(r.shownPercentages.front(), 0) << "a parent's download starts from 0";
    EXPECT_GE(std::set<int>(r.shownPercentages.begin(), r.shownPercentages.end()).size(), 8u)
        << "the popup follows the download";
    EXPECT_EQ(r.recorded(), "1,5");
    EXPECT_TRUE(r.library()->getAudioFromDownloadAsset(kWheels));
    // The list takes its progress popup off and shows the completed one.
    r.h.run(0.6);  // the success closed the gate for 0.5 s
    r.tap(std::string(kProgress) + "/Main_Content/btn_Ok");
    r.h.run(0.6);
    ASSERT_EQ(r.top(), "MainScreen");
    r.open(kCompleted);
    r.tap(std::string(kCompleted) + "/Main_Content/btn_Ok");
    r.h.run(0.6);
    EXPECT_EQ(r.top(), "MainScreen");
}

// Rhyme downloads that end badly: a transfer that breaks off at 40 %, the connection lost
// midway and cellular data denied. The popup never shows more than the download reached, the
// failure is announced, nothing is recorded, and the offline popup closes itself after its
// button.
TEST(RhymeDownloadPopups, AFailedDownloadIsShownAsFarAsItGotAndRecordsNothing) {
    struct Case {
        const char* name;
        std::function<void(PackDelivery&)> setUp;
        app::AppOptions options;
        bool goOfflineMidway;
        int lastAtLeast;
        int lastAtMost;
    };
    app::AppOptions carrier;
    carrier.network = NetworkReachability::ViaCarrierDataNetwork;
    const std::vector<Case> cases{
        {"fault at 40 %",
         [](PackDelivery& d) { d.faults("the_wheels_on_the_bus").failAtProgress = 0.4; },
         {},
         false,
         25,
         40},
        {"offline midway", [](PackDelivery&) {}, {}, true, 45, 70},
        {"cellular data denied",
         [](PackDelivery& d) {
             d.setWifiOnly(true);
             d.setCellularAnswer(PackDelivery::CellularAnswer::Deny);
         },
         carrier, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RhymeDownloadRun r(c.setUp, c.options);
        r.startWheels();
        if (c.goOfflineMidway) {
            r.follow(30, [&r] { return r.library()->downloadingProgress >= 50; });
            EXPECT_EQ(r.h.app().runScript("network offline\n"), 0);
        }
        r.follow();
        ASSERT_EQ(r.completions, (std::vector<Event>{{kWheels, false}}));
        EXPECT_TRUE(risesWithin(r.shownPercentages, c.lastAtMost));
        EXPECT_GE(r.shownPercentages.back(), c.lastAtLeast);
        EXPECT_FALSE(r.library()->DownloadRunning);
        EXPECT_EQ(r.recorded(), "<absent>");
        EXPECT_TRUE(r.library()->isShowRhymesDownloadIcon(kWheels)) << "offered again";
        // The list shows the offline popup over its progress popup.
        r.open(kOffline);
        r.tap(std::string(kOffline) + "/Main_Content/btn_Ok");
        r.h.run(0.3);
        EXPECT_EQ(r.top(), kOffline);
        r.h.run(0.2);
        EXPECT_EQ(r.top(), kProgress);
    }
}

}  // namespace
