// The first-run help through the shipped main stage: the launch counter over launches of one
// home, the launch-counted decision with its preferences and follow-up, and the help pages.
#include "shell/IntialHelpController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/StackManager.h"
#include "shell/ChangeLanguageHelp.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"
#include "shell/ShellTypes.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kHelpPages = "changeLanguageInitialHelpPopup";
constexpr const char* kPopupPath = "UICanvas/changeLanguageInitialHelpPopup";

// One launch of the main stage on a given home. Popups of later issues can be served as empty
// templates, shipped ones withheld; the main menu's follow-up is counted through its walk-on
// link.
struct Launch {
    storetest::StoreRun store;
    // Member order matters: this refers to the engine inside store, so store has to be declared,
    // and thus built, first.
    engine::Engine& e = *store.engine;
    // Maps a full template path to the text served for it.
    std::map<std::string, std::string> extra;
    std::set<std::string> withheld;  // templates that read as missing
    int followUps = 0;

    // Types, settings, the follow-up link and the text loader are all in place before load()
    // builds the stage. Between the constructor and load() a test can still store preferences or
    // fill extra and withheld, because the loader looks into both at each call.
    explicit Launch(const std::filesystem::path& home, bool keyboard = false) : store(home) {
        if (keyboard)
            store.device->features.insert(KeyboardNavigationController::kKeyboardDeviceFeature);
        app::registerAllTypes(e.registry());
        registerShellTypes(e.registry());
        registerShellSettings(*store.config);
        // The link is static, so each new Launch puts its own counter there; the count starts at 0
        // for every launch.
        MainScreenLinks::StartAnimationFromMainScreen = [this] { ++followUps; };
        // The order decides: a text in extra wins, then a withheld path fails, and only then are
        // the shipped resources asked.
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            if (auto it = extra.find(std::string(path)); it != extra.end()) return it->second;
            if (withheld.count(std::string(path))) return engine::Error{"withheld"};
            auto text = store.resources->text(std::string(path));
            if (!text) return text.error();
            // The first star opens the result, the second the text it points to, which is copied
            // into a string of its own.
            return std::string(**text);
        });
    }
    // Serves an object that fills its parent and has no children. It has no close button either,
    // so a test that closes it goes through the stack.
    void addPopup(const std::string& name) {
        extra["Prefabs/UIScreens/" + name] =
            "<Object name=\"" + name + "\" anchorMin=\"0,0\" anchorMax=\"1,1\" size=\"0,0\"/>";
    }
    // An ASSERT in a helper ends only the helper: after a failed load the test itself runs on.
    void load() { ASSERT_TRUE(e.templates().loadStage("Stages/Main")); }
    void run(double seconds) { e.runFor(seconds); }
    void frame() { e.step(kFrame); }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    // The default of -1 keeps a key that was never written apart from a stored 0.
    int pref(const char* key, int fallback = -1) { return store.prefs->getInt(key, fallback); }
    engine::Object* find(const std::string& path) { return e.stage().findPath(path); }
    bool hand() { return find("UICanvas/MainScreen/SettingScreenHandClick")->activeSelf(); }
    // Null while the help popup is not on the stage, so callers that expect it check first.
    ChangeLanguageHelp* help() {
        engine::Object* popup = find(kPopupPath);
        return popup ? popup->getComponent<ChangeLanguageHelp>() : nullptr;
    }
    // Raises the click on the button itself, without a pointer or the event system. A click that
    // has no effect was therefore refused by whoever listens to the button, not lost on the way.
    void click(const std::string& path) {
        engine::Object* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->onClick.raise();
    }
};

// Closes the help pages with three taps on the current page's next button.
void pageThrough(Launch& l) {
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_nextPage");
    // One second outlasts both the slide and the 0.8 s for which a tap keeps the gate shut; a tap
    // during the slide would be refused.
    l.run(1.0);
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-3/btn_nextPage");
    l.run(1.0);
    // The same path as before is right: Screen-3 carries pages 3 and 4, so its button first turns
    // to page 4 and then closes the popup.
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-3/btn_nextPage");
    l.run(1.0);
}

TEST(InitialHelpLaunches, ThreeLaunchesOfOneHomeCountAndShowTheHelpOnceAndTheHandOnlyWhenEven) {
    testsupport::TempDir home;
    {
        // Each block is one launch. Leaving it destroys the engine and the store, so only what was
        // written to the home reaches the next block.
        Launch l(home.path());
        l.load();
        l.run(2.0);
        EXPECT_EQ(l.top(), kHelpPages);
        EXPECT_EQ(l.pref(IntialHelpController::kLaunchCounter), 1);
        EXPECT_EQ(l.pref(IntialHelpController::kLanguageFlowShown), 1);
        // The stored step 2 is what lets the next launch show the other-apps hint; with step 1
        // launch 2 goes straight to the menu, as a case of the decision table shows.
        EXPECT_EQ(l.pref(IntialHelpController::kHelpStep), 2);
        EXPECT_EQ(l.followUps, 0) << "the help pages take over the follow-up";
        pageThrough(l);
        EXPECT_EQ(l.top(), "MainScreen");
        EXPECT_EQ(l.followUps, 1);
        EXPECT_FALSE(l.hand()) << "never on an odd launch";
    }
    {
        // Launch 2: the other-apps hint takes over the follow-up until it is closed.
        Launch l(home.path());
        l.load();
        l.run(2.0);
        EXPECT_EQ(l.top(), "MoreAppsInitialHelpPopup");
        EXPECT_EQ(l.pref(IntialHelpController::kLaunchCounter), 2);
        EXPECT_EQ(l.pref(IntialHelpController::kHelpStep), 3);
        EXPECT_EQ(l.followUps, 0);
        l.click("UICanvas/MoreAppsInitialHelpPopup/Panel/btn_Close");
        l.run(0.5);
        EXPECT_EQ(l.top(), "MainScreen");
        EXPECT_EQ(l.followUps, 1);
        // The hand shows on launch 2 and not on launches 1 and 3, so the parity of the counter
        // decides.
        EXPECT_TRUE(l.hand());
    }
    {
        Launch l(home.path());
        l.load();
        l.run(2.0);
        EXPECT_EQ(l.top(), "MainScreen");
        EXPECT_EQ(l.pref(IntialHelpController::kLaunchCounter), 3);
        EXPECT_EQ(l.followUps, 1);
        EXPECT_FALSE(l.hand());
    }
}

TEST(InitialHelpLaunches, TheCounterAdvancesOnceAlsoWhenReadBeforeTheStartStep) {
    testsupport::TempDir home;
    Launch l(home.path());
    l.load();
    ASSERT_TRUE(ProfileLinks::launchCountForInitalHelp.get());
    // Read before any frame has run, so the read itself has to advance the counter from nothing to
    // 1.
    EXPECT_EQ(ProfileLinks::launchCountForInitalHelp.get()(), 1);
    l.run(1.0);
    // The start step has run by now; if it counted again, this would be 2.
    EXPECT_EQ(IntialHelpController::Instance()->LaunchCountForInitalHelp, 1);
    EXPECT_EQ(l.pref(IntialHelpController::kLaunchCounter), 1);
}

TEST(InitialHelpDecision, TheLaunchAndThePreferencesChooseThePopupAndTheFollowUp) {
    struct Case {
        const char* what;
        int launch;
        std::map<std::string, int> prefs;  // stored before the launch
        // Reads the opposite way from its name: 0 allows the other-apps hint and 1 holds it back.
        int isMoreApps;
        const char* popupShipped;  // a template served for this popup, or none
        bool otherScreenOnTop;
        std::string top;  // after the decision
        // Only the listed keys are compared, so an empty map leaves the preferences unchecked.
        std::map<std::string, int> expect;
        // Stays 0 where a popup or another screen is on top at the end, and is 1 where the menu
        // is.
        int followUps;
        const char* popupMissing = nullptr;  // a shipped popup whose template cannot be read
    };
    const Case cases[] = {
        {"launch 1",
         1,
         {},
         0,
         nullptr,
         false,
         kHelpPages,
         {{"IsSystemLanguageDetectFlowShow", 1}, {"AppLaunchCountForHelp", 2}},
         0},
        {"launch 1 with another screen on top: skipped for good",
         1,
         {},
         0,
         nullptr,
         true,
         "QuitConformPopup",
         {{"IsSystemLanguageDetectFlowShow", 1}, {"AppLaunchCountForHelp", 2}},
         0},
        {"launch 2 may see other apps",
         2,
         {{"AppLaunchCountForHelp", 2}},
         0,
         "MoreAppsInitialHelpPopup",
         false,
         "MoreAppsInitialHelpPopup",
         {{"AppLaunchCountForHelp", 3}},
         0},
        {"launch 2, the hint cannot be read",
         2,
         {{"AppLaunchCountForHelp", 2}},
         0,
         nullptr,
         false,
         "MainScreen",
         {{"AppLaunchCountForHelp", 3}},
         1,
         "MoreAppsInitialHelpPopup"},
        {"launch 2 may not see other apps",
         2,
         {{"AppLaunchCountForHelp", 2}},
         1,
         "MoreAppsInitialHelpPopup",
         false,
         "MainScreen",
         {{"AppLaunchCountForHelp", 3}},
         1},
        {"launch 2 without the help pages on launch 1",
         2,
         {{"AppLaunchCountForHelp", 1}},
         0,
         "MoreAppsInitialHelpPopup",
         false,
         "MainScreen",
         {{"AppLaunchCountForHelp", 1}},
         1},
        {"launch 3", 3, {{"AppLaunchCountForHelp", 3}}, 0, nullptr, false, "MainScreen", {}, 1},
        {"launch 5",
         5,
         {{"AppLaunchCountForHelp", 3}},
         0,
         "OurStoryInitialHelpPopup",
         false,
         "OurStoryInitialHelpPopup",
         {{"AppLaunchCountForOurHelpStory", 1}},
         0},
        {"launch 5 after the video of the help pages",
         5,
         {{"AppLaunchCountForOurHelpStory_Video", 1}},
         0,
         "OurStoryInitialHelpPopup",
         false,
         "MainScreen",
         {{"AppLaunchCountForOurHelpStory", 0}},
         1},
        {"launch 5 after the story hint",
         5,
         {{"AppLaunchCountForOurHelpStory", 1}},
         0,
         "OurStoryInitialHelpPopup",
         false,
         "MainScreen",
         {},
         1},
        {"launch 6", 6, {}, 0, nullptr, false, "MainScreen", {}, 1},
    };
    // Every case has a home and an engine of its own, so no preference leaks from one row into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir home;
        Launch l(home.path());
        // Starting up adds one, so the stored count is one below the launch wanted: launch 5
        // stores 4.
        ASSERT_TRUE(l.store.prefs->setInt(IntialHelpController::kLaunchCounter, c.launch - 1));
        // From launch 2 on, the language flow is marked as shown, which is how launch 1 leaves it.
        if (c.launch > 1) {
            ASSERT_TRUE(l.store.prefs->setInt("IsSystemLanguageDetectFlowShow", 1));
        }
        for (const auto& [key, value] : c.prefs) ASSERT_TRUE(l.store.prefs->setInt(key, value));
        if (c.popupShipped) l.addPopup(c.popupShipped);
        if (c.popupMissing) l.withheld.insert(std::string("Prefabs/UIScreens/") + c.popupMissing);
        l.load();
        l.frame();
        // The value belongs to the current child, so it is set once the stage has run a frame, and
        // still well before the decision reads it.
        ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue(
            "isMoreApps", std::to_string(c.isMoreApps), false));
        // Stops at about 0.32 s, short of the decision at 0.5 s, so that the other screen is
        // already on top when the decision is made.
        l.run(0.3);
        if (c.otherScreenOnTop) {
            ASSERT_NE(StackManager::Instance()->SpawnUIScreen(c.top), nullptr);
        }
        // Ends at about 1.02 s, past the follow-up due at 0.7 s.
        l.run(0.7);  // the decision at 0.5 s, its follow-up 0.2 s later
        EXPECT_EQ(l.top(), c.top);
        EXPECT_EQ(l.pref(IntialHelpController::kLaunchCounter), c.launch);
        // The fallback here is 0, so an expected 0 also holds for a key that was never written, as
        // with the story hint after the video.
        for (const auto& [key, value] : c.expect) EXPECT_EQ(l.pref(key.c_str(), 0), value) << key;
        EXPECT_EQ(l.followUps, c.followUps);
    }
}

TEST(InitialHelpDecision, OnAKeyboardDeviceTheKeyboardHelpComesFirstThenTheHelpPages) {
    testsupport::TempDir home;
    Launch l(home.path(), true);
    l.load();
    l.run(1.0);
    EXPECT_EQ(l.top(), "KeyBoardIntialHelp");
    // The language flow is not marked yet: the keyboard help only delays the help pages and does
    // not use up their one showing.
    EXPECT_EQ(l.pref(IntialHelpController::kLanguageFlowShown, 0), 0);
    StackManager::Instance()->OnBackButtonPressed(true);  // what any key does
    l.run(0.6);
    EXPECT_EQ(l.top(), kHelpPages);
    // The decision goes on after the keyboard help closes, yet the launch is still counted once.
    EXPECT_EQ(IntialHelpController::Instance()->LaunchCountForInitalHelp, 1);
}

TEST(HelpPages, PagesGoForwardToTheSecondPartAndCloseWithMaskAndOrdersPerPage) {
    testsupport::TempDir home;
    Launch l(home.path());
    l.load();
    l.run(2.0);
    ChangeLanguageHelp* help = l.help();
    ASSERT_NE(help, nullptr);
    engine::Object* mask =
        l.find(std::string(kPopupPath) + "/ScreenContainer/Screen-3/maskContainer");
    engine::Canvas* settings =
        l.find("UICanvas/MainScreen/btnSettings")->getComponent<engine::Canvas>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(InputController::Instance()->IsIntialHelpEnable);
    // Page numbers follow the screens, so the first page is 2. Screen-3 holds page 3 as its first
    // part and page 4 as its second.
    EXPECT_EQ(help->currentPageCount, 2);
    EXPECT_EQ(settings->effectiveSortingOrder(), 0) << "drawn with the menu, under the popup";

    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_nextPage");
    l.run(0.2);
    // A second tap during the slide is refused, and still keeps the gate shut for 0.8 s.
    InputController::Instance()->EnableInput();
    // The gate was just opened by hand, so if it is shut right after this tap, it was this tap
    // that shut it.
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_nextPage");
    EXPECT_FALSE(InputController::canInput());
    // 0.5 s after the refused tap lies inside its 0.8 s, so the gate is still shut. The further
    // 0.4 s make 0.9 s, past that time and past the end of the slide.
    l.run(0.5);
    EXPECT_FALSE(InputController::canInput());
    l.run(0.4);
    // Page 3 and not 4: the refused tap did not turn a second page.
    EXPECT_EQ(help->currentPageCount, 3);
    EXPECT_TRUE(mask->activeSelf());
    // An order of its own lifts the settings button out of the menu and over the mask; on leaving
    // page 3 it has to fall back to 0, or the button would stay above the popup.
    EXPECT_EQ(settings->effectiveSortingOrder(), 5);
    EXPECT_FALSE(l.find(std::string(kPopupPath) + "/ScreenContainer/Screen-2")->activeSelf());

    // Back to page 2 and forward again.
    l.click(std::string(kPopupPath) +
            "/ScreenContainer/Screen-3/SettingHelpPart1/btn_previousPage");
    l.run(1.0);
    EXPECT_EQ(help->currentPageCount, 2);
    // Asks for the hierarchy because the mask sits inside Screen-3: a hidden parent is enough,
    // whatever the mask's own flag says.
    EXPECT_FALSE(mask->activeInHierarchy());
    EXPECT_EQ(settings->effectiveSortingOrder(), 0);
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_nextPage");
    l.run(1.0);

    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-3/btn_nextPage");
    l.run(1.0);
    EXPECT_EQ(help->currentPageCount, 4);
    EXPECT_TRUE(mask->activeSelf());
    // Page 4 stays on the same screen and under the same mask; only the two parts change places.
    EXPECT_FALSE(l.find(std::string(kPopupPath) + "/ScreenContainer/Screen-3/SettingHelpPart1")
                     ->activeSelf());
    EXPECT_TRUE(l.find(std::string(kPopupPath) + "/ScreenContainer/Screen-3/SettingHelpPart2")
                    ->activeSelf());

    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-3/btn_nextPage");
    // A short wait is enough, as closing the popup is not followed by a slide to another page.
    l.run(0.1);
    EXPECT_EQ(l.top(), "MainScreen");
    // Closing has to undo what the pages set up, the help flag and the button's order, and then
    // run the follow-up they had held back.
    EXPECT_FALSE(InputController::Instance()->IsIntialHelpEnable);
    EXPECT_EQ(settings->effectiveSortingOrder(), 0);
    EXPECT_EQ(l.followUps, 1);
}

// Page 3 shows the menu's settings button over its mask as it always looks, though it takes no
// taps there.
TEST(HelpPages, OnPageThreeTheSettingsButtonKeepsItsLookOverTheMask) {
    testsupport::TempDir home;
    Launch l(home.path());
    l.load();
    l.run(2.0);
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_nextPage");
    l.run(1.0);
    ASSERT_EQ(l.help()->currentPageCount, 3);
    engine::Object* settings = l.find("UICanvas/MainScreen/btnSettings");
    // The two checks belong together: the button is switched off for taps, but its tint must stay
    // plain white and not show that.
    EXPECT_FALSE(settings->getComponent<engine::Selectable>()->interactable());
    EXPECT_EQ(settings->getComponent<engine::Graphic>()->tint, engine::Color::white());
}

TEST(HelpPages, TheVideoButtonIgnoresTheGateAndMarksTheVideoAndTheBadge) {
    testsupport::TempDir home;
    Launch l(home.path());
    l.addPopup("OurStory_Video");
    l.load();
    l.run(2.0);
    ASSERT_NE(l.help(), nullptr);
    // Five seconds outlast the rest of the test, so both clicks below meet a closed gate.
    InputController::Instance()->DisableInputForDelay(5);
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_PlayVideo");
    // The second click must not open another player. One back press further down has to bring the
    // help pages up again; with two players the second would still cover them.
    l.click(std::string(kPopupPath) + "/ScreenContainer/Screen-2/Panel/btn_PlayVideo");
    l.run(0.1);
    EXPECT_EQ(l.top(), "OurStory_Video");
    EXPECT_EQ(l.pref("AppLaunchCountForOurHelpStory_Video"), 1);
    EXPECT_EQ(l.pref("BadgeForWhyItsFree"), 1);
    EXPECT_EQ(l.help()->currentPageCount, 2) << "the closed gate keeps the page";
    StackManager::Instance()->OnBackButtonPressed(true);
    l.run(0.1);
    EXPECT_EQ(l.top(), kHelpPages) << "one video player only";
}

}  // namespace
