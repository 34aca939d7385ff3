/*
 * Runs opens, pushes, pops and back presses against a screen stack and compares the names on it,
 * the objects' active flags and the announced names. Hooks on the fixture answer for other
 * screens, so a test can choose an answer and also record when it was asked for. A popup leaves
 * the stack within the call that closes it, but a full screen leaves in a timed sequence, so those
 * tests run the clock to points before and after the swap. Announcements pile up in the fixture,
 * which is why tests clear them just before the step they measure.
 */
#include "foundation/screens/StackManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/services/FakeReachability.h"
#include "foundation/screens/ScreenAnnouncements.h"
#include "tests/foundation/screens/ScreenFixture.h"
#include "tests/support/PlaceServices.h"
#include "tests/support/TempDir.h"

using screentest::ScreenFixture;
using Names = std::vector<std::string>;

namespace {

// --- one back step, by what is on top ---

struct BackCase {
    // Passed to SCOPED_TRACE, so that a failure in the loop names its row.
    const char* what;
    Names opened;  // opened in this order over the main menu
    // The answer the main menu's hook gives; with false the press changes nothing and announces
    // nothing.
    bool mainMenuAllows = true;
    bool gamePlayAllows = true;
    // Names run from the bottom of the stack to its top.
    Names expectStack;
    Names expectAnnounced;  // by the back step alone
    // Expected IsIntialHelpEnable after the step. Of these rows, just the one that uncovers the
    // first-run help sets it.
    bool expectHelpFlag = false;
};

// In the first row the stack is MainScreen, HelpPopup; one press takes HelpPopup off, and the
// uncovered main menu is the single name announced. With nothing open the press goes the other
// way: MainScreen stays and QuitConformPopup is added above it.
TEST(StackManagerBackStep, ActsOnTheTopScreen) {
    const BackCase cases[] = {
        {"a popup closes and uncovers the main menu",
         {"HelpPopup"},
         true,
         true,
         {"MainScreen"},
         {"MainScreen"}},
        {"the main menu asks to quit and stays",
         {},
         true,
         true,
         {"MainScreen", "QuitConformPopup"},
         {"QuitConformPopup"}},
        {"the main menu refuses while its chooser is up", {}, false, true, {"MainScreen"}, {}},
        {"the gameplay screen refuses the first press",
         {"GamePlay"},
         true,
         false,
         {"MainScreen", "GamePlay"},
         {}},
        {"a placed overlay closes like a popup",
         {"Toast"},
         true,
         true,
         {"MainScreen"},
         {"MainScreen"}},
        {"uncovering the first-run help ignores the back key again",
         {"changeLanguageInitialHelpPopup", "HelpPopup"},
         true,
         true,
         {"MainScreen", "changeLanguageInitialHelpPopup"},
         {"changeLanguageInitialHelpPopup"},
         true},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row keeps one row's stack, hooks and gate from reaching the next.
        ScreenFixture f;
        f.hooks->mainScreenOnBackButton = [&] { return c.mainMenuAllows; };
        f.hooks->gamePlayOnBackButton = [&] { return c.gamePlayAllows; };
        for (const std::string& name : c.opened) ASSERT_NE(f.stack->SpawnUIScreen(name), nullptr);
        // Opening the screens announced them too; clearing here leaves what the back step itself
        // announces.
        f.announced.clear();

        // False stands for the back key, which a closed input gate stops; true stands for a close
        // control, which passes it.
        f.stack->OnBackButtonPressed(false);
        f.frame();

        EXPECT_EQ(f.stackNames(), c.expectStack);
        EXPECT_EQ(f.announced, c.expectAnnounced);
        EXPECT_EQ(f.input()->IsIntialHelpEnable, c.expectHelpFlag);
        EXPECT_TRUE(InputController::canInput()) << "only closing a full screen closes the gate";
        // Holds for the refusing rows as well: a refused press must not hide the screen it leaves
        // on top.
        EXPECT_TRUE(f.stack->PeekScreen()->activeSelf());
    }
}

// The two kinds of overlay end differently. One made from a template is destroyed on closing,
// while one placed in the stage is hidden and handed out again by the next open.
TEST(StackManagerBackStep, ClosedPopupsAreDestroyedAndPlacedOverlaysOnlyHidden) {
    ScreenFixture f;
    engine::Ref<engine::Object> popup(f.stack->SpawnUIScreen("HelpPopup"));
    f.stack->OnBackButtonPressed(false);
    // No frame has run since the press, so the handle is already empty when the popup is closed
    // and does not wait for the next frame.
    EXPECT_FALSE(popup);

    engine::Object* toast = f.stack->SpawnUIScreen("Toast");
    f.stack->OnBackButtonPressed(false);
    f.frame();
    ASSERT_FALSE(toast->isDestroyed()) << "a placed screen is reused for the whole run";
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_EQ(f.stack->SpawnUIScreen("Toast"), toast);
}

// The order differs by popup. Customize_SubCategory has its hook run while it is still on top and
// is removed afterwards; DeleteRhymes is removed first, so its hook already sees MainScreen on
// top.
TEST(StackManagerBackStep, NamedPopupsAskTheirScreenFirst) {
    ScreenFixture f;
    bool savedWhileOpen = false;
    f.hooks->customizeSubCategoryOnBackButton = [&] {
        savedWhileOpen = f.stack->GetPeekScreenName() == "Customize_SubCategory";
        return true;
    };
    // One entry is added per call, so the list shows both how often the rhyme list was asked for
    // and what was on top at that moment.
    Names topWhenRhymesAsked;
    f.hooks->spawnSelectRhymes = [&](bool) {
        topWhenRhymesAsked.push_back(f.stack->GetPeekScreenName());
    };

    f.stack->SpawnUIScreen("Customize_SubCategory");
    f.stack->OnBackButtonPressed(true);
    EXPECT_TRUE(savedWhileOpen) << "the items are saved before the popup goes";
    EXPECT_EQ(f.stackNames(), Names{"MainScreen"});

    // A control step: closing an unrelated popup must not reopen the rhyme list.
    f.stack->SpawnUIScreen("HelpPopup");
    f.stack->OnBackButtonPressed(true);
    EXPECT_TRUE(topWhenRhymesAsked.empty());
    f.stack->SpawnUIScreen("DeleteRhymes");
    f.stack->OnBackButtonPressed(true);
    EXPECT_EQ(topWhenRhymesAsked, Names{"MainScreen"})
        << "closing the delete list asks the main menu to reopen the rhyme list, once";
}

// The press that must fail comes first, while the popup is still there to be closed. The second
// press differs only in its flag, so the flag alone explains why HelpPopup goes.
TEST(StackManagerBackStep, TheGateStopsTheBackKeyButNotCloseControls) {
    ScreenFixture f;
    f.stack->SpawnUIScreen("HelpPopup");
    f.input()->DisableInput();
    f.stack->OnBackButtonPressed(false);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "HelpPopup");
    f.stack->OnBackButtonPressed(true);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "MainScreen");
}

TEST(StackManagerBackStep, LeavingTheGameplayScreenFollowsTheBook) {
    ScreenFixture f;
    std::vector<bool> book;
    int musicStarts = 0;
    f.hooks->showBalloonAnimation = [&](bool open) { book.push_back(open); };
    f.hooks->mainMenuBackgroundMusic = [&]() -> engine::Co {
        // Counted before the first suspension, so this records starts, not completions. The
        // captures live in the lambda and not in the coroutine's frame; code after the co_await
        // that used them would need the hook to be still stored.
        ++musicStarts;
        co_await engine::nextFrame();
    };
    engine::Object* gamePlay = f.stack->SpawnUIScreen("GamePlay");
    EXPECT_FALSE(f.mainScreen->activeSelf()) << "a full screen hides the one below";
    f.announced.clear();

    f.stack->OnBackButtonPressed(false);
    EXPECT_EQ(book, std::vector<bool>{false}) << "the book closes over the screen at once";
    EXPECT_FALSE(InputController::canInput());
    // A close control that passes the gate while the screens are changing must not take a
    // second screen off the stack.
    f.stack->OnBackButtonPressed(true);

    f.run(1.15);
    // The second press neither hurried the swap nor removed anything of its own.
    EXPECT_EQ(f.stack->GetPeekScreenName(), "GamePlay");
    EXPECT_TRUE(f.announced.empty()) << "nothing is announced before the screens change";

    f.run(0.1);
    EXPECT_EQ(f.stackNames(), Names{"MainScreen"});
    EXPECT_FALSE(gamePlay->activeSelf());
    EXPECT_FALSE(gamePlay->isDestroyed());
    EXPECT_TRUE(f.mainScreen->activeSelf());
    EXPECT_EQ(f.announced, Names{"MainScreen"});
    EXPECT_EQ(musicStarts, 1);
    // Still one entry: the second press did not close the book again.
    EXPECT_EQ(book.size(), 1u);

    f.run(1.1);  // 2.35 s after the press
    EXPECT_FALSE(InputController::canInput());
    f.run(0.2);
    EXPECT_TRUE(InputController::canInput());
}

// Code may open a screen (a download or connection notice, or a full screen) while the book
// closes over the screen the child left; the swap takes off exactly that screen.
TEST(StackManagerBackStep, TheSwapRemovesTheClosedScreenAndKeepsWhatOpenedMeanwhile) {
    struct Case {
        const char* opened;
        // Whether the main menu is visible after the swap. A popup leaves the screen below it
        // showing; a full screen hides it.
        bool menuShown;
    };
    for (const Case c : {Case{"HelpPopup", true}, Case{"Setting_Panel", false}}) {
        SCOPED_TRACE(c.opened);
        ScreenFixture f;
        int musicStarts = 0;
        f.hooks->mainMenuBackgroundMusic = [&]() -> engine::Co {
            ++musicStarts;
            co_await engine::nextFrame();
        };
        engine::Object* gamePlay = f.stack->SpawnUIScreen("GamePlay");
        f.stack->OnBackButtonPressed(false);
        // Half a second in, GamePlay is still on the stack, so the new screen lands above the one
        // being left.
        f.run(0.5);
        engine::Object* opened = f.stack->SpawnUIScreen(c.opened);
        f.announced.clear();

        // 0.5 s and 0.75 s make 1.25 s after the press, just past the swap.
        f.run(0.75);
        // GamePlay comes out of the middle: MainScreen, GamePlay, HelpPopup becomes MainScreen,
        // HelpPopup. Taking off the top entry would have removed the new screen instead.
        EXPECT_EQ(f.stackNames(), (Names{"MainScreen", c.opened}));
        EXPECT_FALSE(gamePlay->activeSelf());
        EXPECT_TRUE(opened->activeSelf());
        EXPECT_EQ(f.mainScreen->activeSelf(), c.menuShown);
        EXPECT_EQ(f.announced, Names{c.opened}) << "the real top is announced";
        // The menu's music must not start under a full screen that covers the menu.
        EXPECT_EQ(musicStarts, c.menuShown ? 1 : 0);

        // The input gate is still closed at this point, so the press is made as a close control.
        f.stack->OnBackButtonPressed(true);
        if (c.menuShown) {
            EXPECT_EQ(f.stackNames(), Names{"MainScreen"}) << "the notice closes as usual";
        }
    }
}

// With the main menu as the single entry, PopScreeen returns null and logs an error, and
// MainScreenEnable leaves the stack as it is.
TEST(StackManagerBackStep, TheMainMenuIsNeverPopped) {
    ScreenFixture f;
    // Created before the call under test, since it has to be listening when the error is logged.
    engine::LogCapture log;
    EXPECT_EQ(f.stack->PopScreeen(), nullptr);
    EXPECT_EQ(log.errorCount(), 1) << "a caller that tries is at fault";
    f.stack->MainScreenEnable();
    EXPECT_EQ(f.stackNames(), Names{"MainScreen"});
    EXPECT_TRUE(f.mainScreen->activeSelf());
}

// --- opening ---

TEST(StackManagerOpen, PopupsComeFromTheirTemplateOnTop) {
    ScreenFixture f;
    engine::Object* popup = f.stack->SpawnUIScreen("HelpPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "HelpPopup");
    EXPECT_EQ(popup->parent(), f.canvas);
    EXPECT_EQ(popup->siblingIndex(), f.canvas->childCount() - 1) << "drawn over everything";
    EXPECT_EQ(popup->transform().anchoredPosition, engine::Vec2(0, 0));
    EXPECT_EQ(popup->transform().sizeDelta, engine::Vec2(0, 0));
    EXPECT_TRUE(f.mainScreen->activeSelf()) << "a popup does not hide the screen below";
    EXPECT_EQ(f.announced, Names{"HelpPopup"});

    // The same name again is a second copy.
    engine::Object* second = f.stack->SpawnUIScreen("HelpPopup");
    EXPECT_NE(second, popup);
    EXPECT_EQ(f.stackNames(), (Names{"MainScreen", "HelpPopup", "HelpPopup"}));
}

// A placed screen is one object, so opening it again cannot stack it twice. The call returns the
// same object, leaves it below HelpPopup and announces its name even though it is not on top. A
// popup opened twice gives two copies instead.
TEST(StackManagerOpen, APlacedFullScreenAlreadyOnTheStackIsOnlyAnnouncedAgain) {
    ScreenFixture f;
    f.stack->SpawnUIScreen("Setting_Panel");
    f.stack->SpawnUIScreen("HelpPopup");
    f.announced.clear();
    EXPECT_EQ(f.stack->SpawnUIScreen("Setting_Panel"), f.placed("Setting_Panel"));
    EXPECT_EQ(f.stackNames(), (Names{"MainScreen", "Setting_Panel", "HelpPopup"}));
    EXPECT_TRUE(f.stack->PeekScreen()->activeSelf()) << "nothing is hidden";
    EXPECT_EQ(f.announced, Names{"Setting_Panel"});
}

// HelpPopup is hidden, not closed, while Setting_Panel covers it. When the swap is over, 1.25 s
// after the press, the same object must be shown again; a copy spawned from the template would
// lose whatever state the first one held.
TEST(StackManagerOpen, ClosingAFullScreenShowsTheSamePopupItCovered) {
    ScreenFixture f;
    engine::Object* help = f.stack->SpawnUIScreen("HelpPopup");
    f.stack->SpawnUIScreen("Setting_Panel");
    EXPECT_FALSE(help->activeSelf()) << "a full screen over a popup hides it";
    EXPECT_EQ(f.stackNames(), (Names{"MainScreen", "HelpPopup", "Setting_Panel"}));
    f.announced.clear();

    f.stack->OnBackButtonPressed(false);
    f.run(1.25);
    EXPECT_EQ(f.stack->PeekScreen(), help);
    EXPECT_TRUE(help->activeSelf());
    // Counting by name finds a stray copy even when the right object is on top.
    EXPECT_EQ(f.countNamed("HelpPopup"), 1) << "no second copy from the template";
    EXPECT_EQ(f.announced, Names{"HelpPopup"});
    EXPECT_FALSE(f.placed("Setting_Panel")->activeSelf());
}

TEST(StackManagerOpen, TheGameplayScreenReleasesUnusedAssetsFirst) {
    ScreenFixture f;
    testsupport::TempDir dir;
    auto& resources = *f.e.services().set(std::make_shared<engine::Resources>(dir.path()));
    // The result is dropped, so nothing in this test keeps the entry in use.
    resources.cached<int>("leftover", [] { return std::make_shared<int>(1); });
    // A control step: this full screen leaves the cached entry alone, so the drop to zero belongs
    // to GamePlay.
    f.stack->SpawnUIScreen("Setting_Panel");
    EXPECT_EQ(resources.loadedCount(), 1u);
    f.stack->SpawnUIScreen("GamePlay");
    EXPECT_EQ(resources.loadedCount(), 0u);
}

// An unknown name is an ordinary failure: null comes back, one error carries the name, and neither
// the stack nor the announcements change.
TEST(StackManagerOpen, ANameWithNoScreenOpensNothing) {
    ScreenFixture f;
    engine::LogCapture log;
    EXPECT_EQ(f.stack->SpawnUIScreen("NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.contains("NoSuchPopup"));
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_EQ(f.stackNames(), Names{"MainScreen"});
    EXPECT_TRUE(f.announced.empty());

    // Names are exact.
    EXPECT_EQ(f.stack->SpawnUIScreen("helppopup"), nullptr);
}

// --- the stack itself ---

TEST(StackManagerStack, EmptyDuplicateAndDestroyedEntries) {
    // A bare engine instead of the fixture, so that the stack really is empty and has no main menu
    // at its bottom.
    engine::Engine e;
    StackManager* stack = testsupport::placeService<StackManager>(e);
    EXPECT_EQ(stack->PeekScreen(), nullptr);
    EXPECT_EQ(stack->PopScreeen(), nullptr);
    EXPECT_EQ(stack->GetPeekScreenName(), "");
    stack->OnBackButtonPressed(false);  // nothing to do, nothing to crash on

    engine::Object* a = e.stage().createObject("A");
    engine::Object* b = e.stage().createObject("B");
    stack->PushScreen(a);
    stack->PushScreen(b);
    // Pushing A again leaves it where it was. The stack stays A, B, which is why the pop below
    // returns B and not A.
    stack->PushScreen(a);
    EXPECT_EQ(stack->GameWindowStack.size(), 2u) << "an object is never on the stack twice";
    EXPECT_EQ(stack->PopScreeen(), b);
    EXPECT_TRUE(b->activeSelf()) << "popping neither hides nor destroys";
    EXPECT_FALSE(b->isDestroyed());
}

// The popup dies without a call to the stack. Reading the top and pressing back must both pass
// over the dead entry; the press then reaches the main menu, which asks to quit.
TEST(StackManagerStack, APopupDestroyedElsewhereIsSkipped) {
    ScreenFixture f;
    engine::Object* popup = f.stack->SpawnUIScreen("HelpPopup");
    engine::Object::destroy(popup);
    f.frame();  // freed now
    EXPECT_EQ(f.stack->GetPeekScreenName(), "MainScreen");
    f.stack->OnBackButtonPressed(false);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "QuitConformPopup")
        << "the back key keeps working on what is really on top";
}

TEST(StackManagerStack, JoinsTheBackKeyWhileShownAndAtStartShowsTheIntroAndKeepsTheDisplayAwake) {
    ScreenFixture f;
    EXPECT_TRUE(f.e.stage().find("CharacterIntro")) << "shown at the stack's start";
    EXPECT_EQ(f.e.targetFrameRate(), 60);
    EXPECT_EQ(f.screen->sleepTimeout(), engine::Screen::NeverSleep);

    engine::Input& keys = engine::Input::install(f.e);
    f.stack->SpawnUIScreen("HelpPopup");
    keys.key(engine::KeyCode::Escape);
    // Three frames of 1/60 s let the key press reach the stack and the popup close.
    f.run(3.0 / 60);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "MainScreen") << "Escape is the back key";

    // Hiding the stack's own object takes it off the back key, but screens can still be opened
    // through it, as the next line does.
    f.stack->object()->setActive(false);
    f.stack->SpawnUIScreen("HelpPopup");
    keys.key(engine::KeyCode::Escape);
    f.run(3.0 / 60);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "HelpPopup") << "a hidden stack does not listen";
}

// --- templates that are not screens ---

TEST(StackManagerPrefab, SpawnPrefabFromResources) {
    ScreenFixture f;
    // The template is hidden, sits at 5,6 and measures 10 by 10, so a copy left alone can be told
    // from one the call has shown and laid out.
    f.files["Prefabs/GameMode/PictureMode"] =
        R"(<Object name="PictureMode" active="false" pos="5,6" size="10,10"/>)";
    engine::Object* host = f.e.stage().createObject("Host");

    engine::Object* loose =
        f.stack->SpawnPrefabFromResources("Prefabs/GameMode/PictureMode", false, nullptr, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->name(), "PictureMode");
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_FALSE(loose->activeSelf()) << "placed as the template made it";
    EXPECT_EQ(loose->transform().anchoredPosition, engine::Vec2(5, 6));

    // A hidden copy is no duplicate; a shown one is.
    engine::Object* placed =
        f.stack->SpawnPrefabFromResources("Prefabs/GameMode/PictureMode", true, host, false);
    // With true and a host, the copy goes under the host, is shown, and has its position and size
    // reset to zero.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), host);
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_EQ(placed->transform().anchoredPosition, engine::Vec2(0, 0));
    EXPECT_EQ(placed->transform().sizeDelta, engine::Vec2(0, 0));
    // The last argument decides about duplicates: false returns null because a shown copy exists
    // under the host, while true in the next call makes another one.
    EXPECT_EQ(f.stack->SpawnPrefabFromResources("Prefabs/GameMode/PictureMode", true, host, false),
              nullptr);
    EXPECT_NE(f.stack->SpawnPrefabFromResources("Prefabs/GameMode/PictureMode", true, host, true),
              nullptr);

    EXPECT_EQ(f.stackNames(), Names{"MainScreen"}) << "content is not a screen";
    EXPECT_TRUE(f.announced.empty());

    engine::LogCapture log;
    EXPECT_EQ(f.stack->SpawnPrefabFromResources("Prefabs/GameMode/None", false, nullptr, false),
              nullptr);
    EXPECT_EQ(log.errorCount(), 1);
}

// --- shared services ---

TEST(StackManagerServices, OpenRateUS) {
    struct Case {
        const char* what;
        bool flowEnabled, reviewCountry, handleReady;
        // Expected RateUsDone preference. It becomes 1 in the two rows where the store or the
        // review was opened, and stays 0 where neither was.
        int rateUsDone;
        bool storeOpened, reviewLaunched;
    };
    // In the second row the country is not a review country, so the store link opens even though a
    // handle is ready. In the last row the country qualifies but no handle is ready: the store is
    // not used as a fallback, and RateUsDone stays 0.
    const Case cases[] = {
        {"rating flow disabled", false, true, true, 0, false, false},
        {"outside the review countries", true, false, true, 1, true, false},
        {"review country, handle ready", true, true, true, 1, false, true},
        {"review country, no handle", true, true, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFixture f;
        testsupport::TempDir dir;
        engine::Files files(dir.path() / "data", dir.path() / "cache");
        auto& prefs = *f.e.services().set(std::make_shared<engine::Preferences>(files));
        auto& links =
            *f.e.services().set<engine::LinkOpener>(std::make_shared<engine::FakeLinkOpener>());
        int launched = 0;
        f.hooks->isRateUsFlowEnable = [&] { return c.flowEnabled; };
        f.hooks->isValidCountryForNativeReview = [&] { return c.reviewCountry; };
        f.hooks->isReviewRequestSuccess = [&] { return c.handleReady; };
        f.hooks->launchReviewFlow = [&] { ++launched; };
        f.hooks->rateUsURL = [] { return std::string("market://details?id=app"); };

        f.stack->OpenRateUS();

        EXPECT_EQ(prefs.getInt("RateUsDone", 0), c.rateUsDone);
        // The fake is registered under its interface type, so its record of opened links is
        // reached by casting back.
        auto& opened = static_cast<engine::FakeLinkOpener&>(links).opened;
        EXPECT_EQ(opened, c.storeOpened ? Names{"market://details?id=app"} : Names{});
        EXPECT_EQ(launched, c.reviewLaunched ? 1 : 0);
    }
}

// The name given to invoke must lead to the same method. Nothing has launched at 0.45 s and the
// review has launched by 0.55 s, on either side of the 0.5 s delay.
TEST(StackManagerServices, OpenRateUSIsADelayedCallByName) {
    ScreenFixture f;
    testsupport::TempDir dir;
    engine::Files files(dir.path() / "data", dir.path() / "cache");
    auto& prefs = *f.e.services().set(std::make_shared<engine::Preferences>(files));
    int launched = 0;
    // The flow and country hooks keep the fixture's defaults, which must permit the review for
    // this test to pass.
    f.hooks->isReviewRequestSuccess = [] { return true; };
    f.hooks->launchReviewFlow = [&] { ++launched; };
    f.stack->invoke("OpenRateUS", 0.5);
    f.run(0.45);
    EXPECT_EQ(launched, 0);
    f.run(0.1);
    EXPECT_EQ(prefs.getInt("RateUsDone", 0), 1);
    EXPECT_EQ(launched, 1);
}

TEST(StackManagerServices, InternetAvailableByCarrierOrLocalNetwork) {
    ScreenFixture f;
    EXPECT_FALSE(f.stack->isInternetAvailable()) << "no platform answer counts as offline";
    auto& net =
        *f.e.services().set<engine::Reachability>(std::make_shared<engine::FakeReachability>());
    auto& fake = static_cast<engine::FakeReachability&>(net);
    const std::pair<engine::NetworkReachability, bool> cases[] = {
        {engine::NetworkReachability::NotReachable, false},
        {engine::NetworkReachability::ViaCarrierDataNetwork, true},
        {engine::NetworkReachability::ViaLocalAreaNetwork, true},
    };
    for (auto [state, online] : cases) {
        // The state changes under the same stack, so an answer remembered from the first row would
        // fail the second.
        fake.state = state;
        EXPECT_EQ(f.stack->isInternetAvailable(), online);
    }
}

}  // namespace

namespace {

// Two kinds of line are told apart: "screen:" for an announcement and "push:" for a screen that
// reached the stack without one. A screen that is both pushed and announced must give one line.
TEST(StackManagerApp, PrintsEveryAnnouncementAndEverySilentPushAndReadsTheTop) {
    EXPECT_EQ(topScreenNameForApp(), "") << "no engine-wide stack yet";
    ScreenFixture f;
    Names lines;
    attachScreenStackToApp(f.e, [&](const std::string& line) { lines.push_back(line); });
    f.stack->SpawnUIScreen("HelpPopup");  // pushed and announced: one line
    f.frame();
    EXPECT_EQ(topScreenNameForApp(), "HelpPopup");
    f.stack->OnBackButtonPressed(false);
    EXPECT_EQ(topScreenNameForApp(), "MainScreen");
    f.stack->PushScreen(f.placed("Toast"));  // no announcement
    // No announcement marks this push, so frames have to pass for it to be noticed. The second
    // frame must not print it again.
    f.frame();
    f.frame();
    EXPECT_EQ(lines, (Names{"screen: HelpPopup", "screen: MainScreen", "push: Toast"}))
        << "the main menu was on the stack before: no line for it";
}

}  // namespace
