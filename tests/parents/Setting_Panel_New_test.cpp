#include <time.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "parents/SettingsScreennavigation.h"
#include "tests/parents/PanelRun.h"
#include "tests/support/ThreadClock.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

namespace {

struct PromptRun : PanelRun {
    PromptRun() {
        ParentsLinks::isShopOffered = [] { return true; };
        boot();
        clearSounds();
    }
};

}  // namespace

// The home prompts: banners by the shop's launch count, at most twice ever; nothing without the
// rating flow, on another tab, or when the parent leaves Home before the shop check.
TEST(SettingPanel, HomePromptsFollowTheShopCountsAndOnlyWhileHomeIsOpen) {
    struct Case {
        const char* label;
        int launches, next, shown, random;
        bool rateFlow = true;
        Tab tab = Tab::Home;
        bool leaveHome = false;
        const char* banner;  // opened 2.5 s after the selection, or none
        int nextAfter, shownAfter, randomAfter;
    };
    const Case cases[] = {
        {"count 1: not yet", 1, 2, 1, 0, true, Tab::Home, false, nullptr, 2, 1, 0},
        {"count 2: the first banner", 2, 2, 1, 0, true, Tab::Home, false, "ShopScreenBanner1", 12,
         2, 1},
        {"count 12: the second banner", 12, 12, 2, 1, true, Tab::Home, false, "ShopScreenBanner2",
         22, 3, 2},
        {"after two banners: never", 40, 22, 3, 2, true, Tab::Home, false, nullptr, 22, 3, 2},
        {"rate flow off", 2, 2, 1, 0, false, Tab::Home, false, nullptr, 2, 1, 0},
        {"opened on the shop", 2, 2, 1, 0, true, Tab::Shop, false, nullptr, 2, 1, 0},
        {"Home left before 2 s", 2, 2, 1, 0, true, Tab::Home, true, nullptr, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PromptRun m;
        m.addPopup("ShopScreenBanner1");
        m.addPopup("ShopScreenBanner2");
        ASSERT_TRUE(m.store.prefs->setInt("CurrentLaunchCountForShop", c.launches));
        ASSERT_TRUE(m.store.prefs->setInt("NextDisplayShopCount", c.next));
        ASSERT_TRUE(m.store.prefs->setInt("ShopShownCount", c.shown));
        ASSERT_TRUE(m.store.prefs->setInt("RandomShopCount", c.random));
        // The Shop tab's second opening: its support-share popup comes on other openings.
        ASSERT_TRUE(m.store.prefs->setInt("ShopOpenCount", 1));
        m.profiles()->IsRateUsFlowEnable = c.rateFlow;
        m.open(c.tab);
        if (c.leaveHome) {
            m.run(1.5);
            m.tap("tab_Settings");
        }
        m.run(2.3);
        EXPECT_EQ(m.top(), "Setting_Panel") << "nothing before 2.5 s";
        m.run(0.4);
        EXPECT_EQ(m.top(), c.banner ? c.banner : "Setting_Panel");
        EXPECT_EQ(m.pref("NextDisplayShopCount", 2), c.nextAfter);
        EXPECT_EQ(m.pref("ShopShownCount", 1), c.shownAfter);
        EXPECT_EQ(m.pref("RandomShopCount"), c.randomAfter);
    }
}

// The star prompt takes its key as it opens; with the review pending it is not shown and the
// review is tried instead; with the rate flow off the key stays; a panel closed before the
// prompt opens keeps it for the next opening.
TEST(SettingPanel, TheStarPromptTakesItsKeyOnlyWhenItOpens) {
    struct Case {
        const char* label;
        int star, native;
        bool rateFlow, closeEarly;
        const char* top;
        int starAfter;
        int reviewAsked;
    };
    const Case cases[] = {
        {"star due", 1, 0, true, false, "StarForGame", 0, 0},
        {"native review pending", 1, 1, true, false, "Setting_Panel", 1, 1},
        {"rate flow off", 1, 0, false, false, "Setting_Panel", 1, 0},
        {"panel closed before the popup", 1, 0, true, true, "MainScreen", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PromptRun m;
        m.addPopup("StarForGame");
        int asked = 0;
        ParentsLinks::displayReviewConditions = [&] { return ++asked, true; };
        ASSERT_TRUE(m.store.prefs->setInt("IsDisplayAutoLaunchStarRating", c.star));
        ASSERT_TRUE(m.store.prefs->setInt("ShouldShowNativeReview", c.native));
        m.profiles()->IsRateUsFlowEnable = c.rateFlow;
        m.open(Tab::Home);
        m.run(1.1);
        EXPECT_EQ(m.pref("IsDisplayAutoLaunchStarRating"), c.star) << "kept until the popup opens";
        if (c.closeEarly) StackManager::Instance()->OnBackButtonPressed(true);
        m.run(0.6);
        EXPECT_EQ(m.top(), c.top);
        EXPECT_EQ(m.pref("IsDisplayAutoLaunchStarRating"), c.starAfter);
        EXPECT_EQ(asked, c.reviewAsked);
    }
}

// A banner's counters move only when it opens: closed in between, the next opening shows it.
TEST(SettingPanel, APanelClosedBeforeItsBannerKeepsTheBannerDue) {
    PromptRun m;
    m.addPopup("ShopScreenBanner1");
    ASSERT_TRUE(m.store.prefs->setInt("CurrentLaunchCountForShop", 2));
    m.open(Tab::Home);
    m.run(2.2);  // past the shop check, before the banner
    StackManager::Instance()->OnBackButtonPressed(true);
    m.run(1);
    EXPECT_EQ(m.pref("NextDisplayShopCount", 2), 2);
    EXPECT_EQ(m.pref("ShopShownCount", 1), 1);
    m.open(Tab::Home);
    m.run(2.6);
    EXPECT_EQ(m.top(), "ShopScreenBanner1");
    EXPECT_EQ(m.pref("NextDisplayShopCount", 2), 12);
}

TEST(SettingPanel, OpensOnTheNamedTabAndSwitchesTabsByTheirButtons) {
    PanelRun m;
    m.store.device->country = "DE";
    m.boot();
    Setting_Panel_New* panel = m.open(Tab::KidsApp);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(m.log.contains("selectDisplayTab : KidsApp"));
    EXPECT_EQ(m.named("Main_Home"), nullptr);
    EXPECT_NE(m.named("Main_KidsApp"), nullptr);
    // No shop here: its button is hidden and the others sit at their places.
    EXPECT_EQ(m.named("tab_Shop"), nullptr);
    EXPECT_EQ(m.named("tab_Settings")->transform().anchoredPosition.x, -115);
    EXPECT_EQ(m.named("tab_ParentApps")->transform().anchoredPosition.x, 230);
    m.run(0.6);
    m.clearSounds();
    m.tap("tab_Settings");
    EXPECT_EQ(panel->currentActiveScreen, Tab::Settings);
    EXPECT_NE(m.named("Main_Settings"), nullptr);
    EXPECT_EQ(m.named("Main_KidsApp"), nullptr);
    EXPECT_EQ(m.starts("SettingClick"), 1);
    // The open tab again: its click and the closed gate only.
    m.run(0.6);
    m.tap("tab_Settings");
    EXPECT_EQ(m.starts("SettingClick"), 2);
    EXPECT_FALSE(InputController::canInput());
    EXPECT_NE(m.named("Main_Settings"), nullptr);
}

// Only the gate (or a screen of the parents' area giving it back) shows the panel.
TEST(SettingPanel, APanelOpenedWithoutAdultAccessClosesBeforeItsFirstFrame) {
    PanelRun m;
    m.boot();
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("Setting_Panel"), nullptr);
    m.frame();
    m.frame();
    EXPECT_EQ(m.top(), "MainScreen");
    EXPECT_TRUE(m.log.contains("Setting_Panel opened without the parental gate"));
}

// Rings go when they have played; a mouse tap makes none.
TEST(SettingPanel, RingsAreRemovedWhenTheyEndAndAHundredLeaveNothingBehind) {
    PanelRun m;
    m.boot();
    Setting_Panel_New* panel = m.open(Tab::Settings);
    m.run(1);
    engine::Object* toggle = m.named("toggle_Music");
    ASSERT_NE(toggle, nullptr);
    auto objects = [&] {
        int n = 0;
        std::function<void(engine::Object*)> count = [&](engine::Object* o) {
            ++n;
            for (engine::Object* c : o->children()) count(c);
        };
        for (engine::Object* r : m.e.stage().roots()) count(r);
        return n;
    };
    engine::EventSystem::ensure(m.e).setSelectedGameObject(toggle);
    const int before = objects();
    engine::Input& input = engine::Input::install(m.e);
    for (int i = 0; i < 100; ++i) {
        input.touch(0, engine::TouchPhase::Began, {400.0f + i, 300});
        m.frame();
        engine::EventSystem::ensure(m.e).setSelectedGameObject(toggle);
        panel->BtnClickRingParticle();
        input.touch(0, engine::TouchPhase::Ended, {400.0f + i, 300});
        m.frame();
    }
    EXPECT_GT(panel->liveRings(), 0);
    m.run(1);
    EXPECT_EQ(panel->liveRings(), 0);
    EXPECT_EQ(objects(), before);
    // A mouse alone: no ring.
    panel->BtnClickRingParticle();
    EXPECT_EQ(panel->liveRings(), 0);
}

using testsupport::threadMilliseconds;

TEST(SettingPanel, OpeningEveryTabFromItsTemplateFitsInOneFrame) {
    if (!testsupport::kFrameBudgetsApply)
        GTEST_SKIP() << "frame budgets hold in the optimised build";
    PanelRun m;
    m.boot();
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        const double start = threadMilliseconds();
        m.open(Tab::Home);
        times.push_back(threadMilliseconds() - start);
        StackManager::Instance()->OnBackButtonPressed(true);
        m.run(0.6);
    }
    std::sort(times.begin(), times.end());
    std::printf("opening Setting_Panel: median %.2f ms, worst %.2f ms of CPU time\n", times[3],
                times.back());
    EXPECT_LT(times[3], 16.7);
}

// On a keyboard device the panel's list holds only its own controls: nothing of the menu behind.
TEST(SettingPanel, TheKeyboardListHoldsOnlyThePanelsControls) {
    PanelRun m;
    m.store.device->features.insert(KeyboardNavigationController::kKeyboardDeviceFeature);
    ASSERT_TRUE(m.store.prefs->setInt("CurrentLaunchCountForInitalHelp", 2));
    m.boot();
    if (m.top() != "MainScreen") {
        engine::Input::install(m.e).key(engine::KeyCode::Space);
        m.run(0.7);
    }
    Setting_Panel_New* panel = m.open(Tab::Home);
    m.run(1.5);
    auto* nav = panel->object()->getComponent<SettingsScreennavigation>();
    ASSERT_NE(nav, nullptr);
    ASSERT_FALSE(nav->selectables.empty());
    for (const auto& s : nav->selectables)
        EXPECT_TRUE(s->object()->isChildOf(panel->object())) << s->object()->name();
    engine::EventSystem* events = engine::EventSystem::current(m.e);
    EXPECT_TRUE(events->currentSelectedGameObject()->isChildOf(panel->object()));
}

// The keyboard list is built with the home page shown. A control of another tab that a press
// left without the focus gets it back at the next arrow, with the frame on it where the parent
// can see it (not on a control of the hidden home page).
TEST(SettingPanel, AnArrowAfterAPressOnAnotherTabGivesTheFocusBackThere) {
    struct Case {
        const char* page;
        int tabsRight;  // from the home tab
    };
    for (const Case& c : {Case{"Main_KidsApp", 2}, Case{"Main_Worksheets", 4}}) {
        SCOPED_TRACE(c.page);
        PanelRun m;
        m.bootKeyboard();
        Setting_Panel_New* panel = m.open(Tab::Home);
        m.run(1.5);
        using engine::KeyCode;
        m.key(KeyCode::UpArrow);
        for (int i = 0; i < c.tabsRight; ++i) m.key(KeyCode::RightArrow);
        m.key(KeyCode::Return);
        m.run(1);
        m.key(KeyCode::DownArrow);  // the tab has the focus again
        m.key(KeyCode::DownArrow);  // onto the page
        engine::EventSystem* events = engine::EventSystem::current(m.e);
        engine::Object* reached = events->currentSelectedGameObject();
        ASSERT_NE(reached, nullptr);
        ASSERT_TRUE(reached->isChildOf(m.named(c.page, panel->object()))) << reached->name();

        m.key(KeyCode::Return);
        m.run(1);
        ASSERT_EQ(m.top(), "Setting_Panel");
        EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press gives up the focus";
        m.key(KeyCode::DownArrow);
        EXPECT_EQ(events->currentSelectedGameObject(), reached);
        engine::Object* frame = KeyboardNavigationController::Instance()->HighlightImage.get();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->activeInHierarchy()) << "the frame is seen";
        EXPECT_EQ(frame->parent(), reached);
    }
}
