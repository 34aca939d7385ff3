/*
 * Opens the gate popup on a running main stage, answers it with key strokes and checks where a
 * pass, a wrong answer or a close leads. GateRun boots the stage, opens the gate and types; Calls
 * puts recorders into the ParentSectionLinks hooks, so a route shows up as a string instead of
 * running its real owner. The usual order is boot, hooks, the GameUIController fields that choose
 * the route, open, type, and then a run past the 0.2 s the check waits. The hooks and some of
 * those fields are static, so tests set or clear the ones they depend on.
 */
#include "shell/ParentSectionScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "shell/MainScreen.h"
#include "shell/ParentSectionLinks.h"
#include "tests/shell/MenuRun.h"

using menutest::MenuRun;
using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
using Share = GameUIController::NEXTOPEN_PARENTSHARESCREEN;
using engine::KeyCode;

namespace {

constexpr const char* kGate = "UICanvas/ParentSectionPopUp";

struct GateRun : MenuRun {
    // Spawns a new gate on each call and returns a plain pointer, null when no gate is up. The
    // pointer is good only until that gate closes, so tests take a fresh one after every opening.
    ParentSectionScript* open() {
        StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
        run(0.5);  // the window drops in
        return ParentSectionScript::Instance->get();
    }
    // Reads the digits from the gate itself, so it passes whatever was drawn. A digit is added to
    // the code of the 0 key: 7 gives Alpha0 + 7, which is Alpha7. Each stroke takes two frames, so
    // the check's 0.2 s are already running for one frame when this returns.
    void typeAnswer(const ParentSectionScript& gate) {
        for (int d : gate.challenge()) key(KeyCode(int(KeyCode::Alpha0) + d));
    }
    // `path` is relative to the gate. The object has to exist and carry a Text, since nothing is
    // checked on the way.
    std::string text(const std::string& path) {
        return find(std::string(kGate) + "/" + path)->getComponent<engine::Text>()->text;
    }
};

// Stands in for the libraries that own a route: what they registered is replaced.
template <class Hook, class Fn>
void replace(Hook& hook, Fn fn) {
    hook.clear();
    // A failing ASSERT leaves only this helper, so link() would still go on to replace the
    // remaining hooks.
    ASSERT_TRUE(hook.set("tests", std::move(fn)));
}

// Every entry records what it was asked; all are cleared again with the engine.
struct Calls {
    // In the order the hooks ran. The two hooks that open a panel add its name and number, as in
    // "Setting_Panel 2"; the others add a fixed word.
    std::vector<std::string> routes;
    // The lambdas keep `this`, so the object must not be copied, moved or destroyed while a route
    // can still fire.
    void link() {
        replace(ParentSectionLinks::settingsSelectDisplayTab,
                [this](engine::Object* panel, int tab) {
                    routes.push_back(panel->name() + " " + std::to_string(tab));
                });
        replace(ParentSectionLinks::selectCategoryOpenSettingsScreen,
                [this](engine::Object* s, int r) {
                    routes.push_back(s->name() + " " + std::to_string(r));
                });
        replace(ParentSectionLinks::selectRhymesStartDownload,
                [this] { routes.push_back("rhyme"); });
        replace(ParentSectionLinks::rhymesParentSectionComplete,
                [this] { routes.push_back("player"); });
        replace(ParentSectionLinks::rhymesParentSectionCompleteMoreRhymes,
                [this] { routes.push_back("player list"); });
        replace(ParentSectionLinks::musicRoomInstrumentLock, [this] { routes.push_back("lock"); });
        replace(ParentSectionLinks::onNativeShareWithImage, [this] { routes.push_back("share"); });
    }
};

}  // namespace

TEST(ParentSectionGate, TheChallengeIsFourWordsOfTheCurrentLanguageDrawnAnewAtEachOpening) {
    GateRun m;
    m.boot();
    ParentSectionScript* gate = m.open();
    ASSERT_NE(gate, nullptr);
    // Joins the drawn digits as the gate shows them: 2, 7, 5, 2 gives "Two, Seven, Five, Two".
    std::string expected;
    for (int d : gate->challenge())
        expected += (expected.empty() ? "" : ", ") + std::string(ParentSectionScript::numbers[d]);
    EXPECT_EQ(m.text("Panel/txt_Question"), expected);
    EXPECT_FALSE(m.find(std::string(kGate) + "/Panel/Btn_Delete")->activeSelf());

    int same = 0;
    std::array<int, 4> previous = gate->challenge();
    engine::Object* o = gate->object();
    // Switching the object off and on draws a new challenge without spawning another popup, which
    // makes a thousand rounds cheap.
    for (int i = 0; i < 1000; ++i) {
        o->setActive(false);
        o->setActive(true);
        same += gate->challenge() == previous;
        previous = gate->challenge();
    }
    // With four even and independent digits, two draws match once in 10,000, so about 0.1 matches
    // are expected in 1000 rounds. The limit of 10 therefore doesn't fail by chance, yet it
    // catches a challenge that stays the same.
    EXPECT_LE(same, 10) << "at least 99 % of the challenges differ from the one before";
}

TEST(ParentSectionGate, TypingShowsTheDigitsAndDeleteTakesBackTheLastOne) {
    // `display` serves twice: as the text the answer field must show, and as the source of the
    // digit names expected in PasswordToMatch.
    struct Case {
        const char* label;
        std::vector<KeyCode> keys;
        std::string display;
        int count;
        bool deleteShown;
    };
    const KeyCode bs = KeyCode::Backspace;
    const Case cases[] = {
        {"main row", {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3}, "123", 3, true},
        {"keypad row", {KeyCode(int(KeyCode::Keypad0) + 7), KeyCode::Keypad0}, "70", 2, true},
        {"a fifth digit changes nothing",
         {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5},
         "1234",
         4,
         true},
        {"delete at four",
         {KeyCode::Alpha9, KeyCode::Alpha8, KeyCode::Alpha7, KeyCode::Alpha6, bs},
         "987",
         3,
         true},
        {"delete to nothing", {KeyCode::Alpha9, bs}, "", 0, false},
        {"delete at nothing", {bs, bs}, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GateRun m;
        m.boot();
        ParentSectionScript* gate = m.open();
        // Never the answer: the gate must stay up whatever is typed here.
        gate->RandomTextReference = "none";
        for (KeyCode k : c.keys) m.key(k);
        // Longer than the 0.2 s check, so the cases that had reached four digits have been judged
        // by the time the gate is found still open.
        m.run(0.3);
        EXPECT_EQ(m.top(), "ParentSectionPopUp");
        EXPECT_EQ(m.text("Panel/txt_Answer"), c.display);
        EXPECT_EQ(gate->IsEnterDIgit, c.count);
        std::string names;
        // The typed names are joined without a separator, unlike the question: "70" becomes
        // "SevenZero". Subtracting '0' turns the character into its index.
        for (char ch : c.display) names += ParentSectionScript::numbers[ch - '0'];
        EXPECT_EQ(gate->PasswordToMatch, names);
        EXPECT_EQ(m.find(std::string(kGate) + "/Panel/Btn_Delete")->activeSelf(), c.deleteShown);
    }
}

TEST(ParentSectionGate, ACorrectEntryTakesExactlyOneRoute) {
    // The fields are listed by what the gate looks at, not by rank. A waiting rhyme download goes
    // first, then a pending share, then `route`: Images with OurStoryHelp gives "share", and the
    // same pair with `rhymeWaits` gives "rhyme". For the settings panel, `tab` chooses the number:
    // none gives 0, "ShopScreen" 2 and "MoreApps" 3.
    struct Case {
        const char* label;
        Route route;
        Share share;
        const char* tab;
        bool rhymeWaits;
        std::vector<std::string> routes;
        std::string top;
    };
    const Case cases[] = {
        {"settings",
         Route::SettingScreen,
         Share::SettingScreen,
         "",
         false,
         {"Setting_Panel 0"},
         "Setting_Panel"},
        {"shop",
         Route::ShopScreen,
         Share::SettingScreen,
         "ShopScreen",
         false,
         {"Setting_Panel 2"},
         "Setting_Panel"},
        {"other apps",
         Route::MoreApps,
         Share::SettingScreen,
         "MoreApps",
         false,
         {"Setting_Panel 3"},
         "Setting_Panel"},
        {"pictures",
         Route::Images,
         Share::otherScreen,
         "",
         false,
         {"SelectCategoryForDownload 3"},
         "SelectCategoryForDownload"},
        {"clips",
         Route::Videos,
         Share::otherScreen,
         "",
         false,
         {"SelectCategoryForDownload 4"},
         "SelectCategoryForDownload"},
        {"player",
         Route::RhymesGamePlayMode,
         Share::otherScreen,
         "",
         false,
         {"player"},
         "MainScreen"},
        {"player list",
         Route::RhymesGamePlayMode_MoreRhymes,
         Share::otherScreen,
         "",
         false,
         {"player list"},
         "MainScreen"},
        {"lock",
         Route::MusicRoom_InstrumentLock,
         Share::otherScreen,
         "",
         false,
         {"lock"},
         "MainScreen"},
        {"story share first",
         Route::Images,
         Share::OurStoryHelp,
         "",
         false,
         {"share"},
         "MainScreen"},
        {"mission share", Route::SettingScreen, Share::NativeShare, "", false, {}, "MainScreen"},
        {"rhyme download first",
         Route::Images,
         Share::OurStoryHelp,
         "",
         true,
         {"rhyme"},
         "MainScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GateRun m;
        // Empty popups under the names the routes spawn. They are enough here, because only the
        // name on top and the recorded hook call are checked.
        m.addPopup("Setting_Panel");
        m.addPopup("SelectCategoryForDownload");
        m.boot();
        Calls calls;
        calls.link();
        // Asked by the gate to decide whether the download takes the pass. It reads the current
        // case through the reference, and is replaced anew for each one.
        replace(ParentSectionLinks::selectRhymesAwaitsGate, [&] { return c.rhymeWaits; });
        // A static value that would carry over from the case before. Resetting it makes the check
        // at the end prove that this pass has set it.
        GameUIController::_selectCategoryOpenFrom = GameUIController::SELECTCATEGORY_OPENFROM::None;
        m.ui()->nextScreen_fromParentSection = c.route;
        m.ui()->NextOpen_ParentShareScreen = c.share;
        ParentSectionScript* gate = m.open();
        gate->txtCurrentOpenScreen = c.tab;
        m.typeAnswer(*gate);
        // One frame has passed since the fourth digit, so this stops at about 0.17 s, before the
        // check. The 0.1 s that follow bring it to about 0.27 s, after it.
        m.run(0.15);
        EXPECT_TRUE(calls.routes.empty()) << "the check waits 0.2 s after the fourth digit";
        m.run(0.1);
        EXPECT_EQ(calls.routes, c.routes);
        EXPECT_EQ(m.top(), c.top);
        EXPECT_EQ(ParentSectionScript::Instance->get(), nullptr) << "the gate is gone";
        // A pass leaves the input gate shut for a while, so a test that goes on typing afterwards
        // has to wait first.
        EXPECT_FALSE(InputController::canInput());
        // A pass uses up the pending share, so the next one can't open it again. If the rhyme
        // download took the pass, the share stays pending.
        if (c.share != Share::SettingScreen) {
            EXPECT_EQ(m.ui()->NextOpen_ParentShareScreen,
                      c.rhymeWaits ? c.share : Share::otherScreen);
        }
        if (c.top != "MainScreen") {
            // A screen opened by a pass must be covered by the adult access that the pass granted.
            EXPECT_TRUE(AdultAccess::covers(StackManager::Instance()->PeekScreen()));
        }
        // Two other cases have the Images route too, but a share or a download takes their pass,
        // so the origin is checked only where the route itself ran.
        if (c.route == Route::Images && c.share == Share::otherScreen) {
            EXPECT_EQ(GameUIController::_selectCategoryOpenFrom.get(),
                      GameUIController::SELECTCATEGORY_OPENFROM::MainScreen);
        }
    }
}

TEST(ParentSectionGate, WithoutARouteOrAnOpenInputGateAPassOnlyClosesOrNothingHappens) {
    GateRun m;
    m.addPopup("Setting_Panel");
    m.boot();
    // No settings panel running: the pass only closes the gate.
    ParentSectionLinks::settingsSelectDisplayTab.clear();
    ParentSectionScript* gate = m.open();
    m.typeAnswer(*gate);
    m.run(0.3);
    EXPECT_EQ(m.top(), "MainScreen");
    // The pass has just shut the input gate; this second lets it open again before the next answer
    // is typed.
    m.run(1);

    // The input gate shut when the check runs: no route, the gate stays.
    Calls calls;
    calls.link();
    gate = m.open();
    m.typeAnswer(*gate);
    // Shut after the last digit, so the typing is accepted, and for 1 s, so it is still shut when
    // the check runs 0.2 s after that digit.
    InputController::Instance()->DisableInputForDelay(1);
    m.run(0.3);
    EXPECT_TRUE(calls.routes.empty());
    EXPECT_EQ(m.top(), "ParentSectionPopUp");

    // A wrong answer changes nothing; close and back never route.
    m.run(1);
    gate->RandomTextReference = "none";
    m.key(KeyCode::Alpha1);
    m.run(0.3);
    EXPECT_EQ(m.top(), "ParentSectionPopUp");
    m.pressBack();
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
    gate = m.open();
    gate->OnCloseButtonPressed(nullptr);
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
    // The hooks have been linked since the second part, so this covers the refused pass, the wrong
    // digit, the back key and the close button together.
    EXPECT_TRUE(calls.routes.empty());
}

TEST(ParentSectionGate, TheChildSwitchesOnlyToTheRosterChildOfExactlyThatName) {
    // `chosen` is the name stored as the child to switch to, `pass` says whether the gate is
    // answered or closed, and `current` is the child active afterwards.
    struct Case {
        const char* chosen;
        bool pass;
        const char* current;
    };
    // A roster older than the name rules may hold names that differ only by a blank.
    const Case cases[] = {
        {"Mia", true, "Mia"},
        {"Mia ", true, "Mia "},
        {"  Mia ", true, "Child 1"},
        {"Zed", true, "Child 1"},
        {"", true, "Child 1"},
        {"Mia", false, "Child 1"},  // closed instead: the current child stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + std::string(c.chosen) + "'" + (c.pass ? " pass" : " close"));
        GateRun m;
        // The roster has to be on disk before boot(), so that the profiles find it. Its third name
        // differs from the second only by the blank at its end.
        std::filesystem::create_directories(m.store.dataPath(""));
        std::ofstream(m.store.dataPath("UserData.xml"))
            << "<?xml version=\"1.0\"?>\n<UserData>\n"
               "  <StudentName Name=\"Child 1\" IsActive=\"true\" />\n"
               "  <StudentName Name=\"Mia\" IsActive=\"false\" />\n"
               "  <StudentName Name=\"Mia \" IsActive=\"false\" />\n</UserData>\n";
        m.boot();
        MultiUserController* profiles = MultiUserController::Instance();
        // Three entries prove that reading the roster keeps "Mia" and "Mia " apart. If they were
        // merged or trimmed, the cases with blanks would test nothing.
        ASSERT_EQ(profiles->LoadCreatedUserDataFromAddUser().size(), 3u);
        ASSERT_EQ(profiles->CurrentActiveChildName, "Child 1");
        EXPECT_TRUE(m.store.prefs->setString("SelectChildName", c.chosen));
        ParentSectionScript* gate = m.open();
        // Marks this opening as a change of child. It is set on the gate after open(), because
        // each opening creates a new one.
        gate->isChildChange = true;
        if (c.pass)
            m.typeAnswer(*gate);
        else
            gate->OnCloseButtonPressed(nullptr);
        m.run(0.5);
        EXPECT_EQ(m.top(), "MainScreen");
        EXPECT_EQ(profiles->CurrentActiveChildName, c.current);
        if (c.pass) {
            // The stored choice is used up by a pass even when no child matched, as with "Zed".
            // The fallback "x" tells a stored value from a missing key.
            EXPECT_EQ(m.store.prefs->getString("SelectChildName", "x"), "");
        }
    }
}

TEST(ParentSectionGate, NothingBelowTheGateTakesATap) {
    GateRun m;
    m.boot();
    m.open();
    engine::Object* settings = m.find("UICanvas/MainScreen/btnSettings");
    engine::Status tap = engine::EventSystem::ensure(m.e).tapObject(settings);
    // The tap reports a failure instead of going through, and the message has to name the
    // backdrop. A tap refused for another reason, such as a shut input gate, would not satisfy the
    // test.
    ASSERT_FALSE(tap);
    EXPECT_NE(tap.error().message.find("covered by UICanvas/ParentSectionPopUp/BlackBG"),
              std::string::npos)
        << tap.error().message;
}

TEST(ParentSectionGate, APopupAboveTheGateKeepsItsKeysAndOutlivesTheGatesClose) {
    GateRun m;
    m.addPopup("Other");
    m.boot();
    ParentSectionScript* gate = m.open();
    gate->OnCloseButtonPressed(nullptr);
    // Spawned while the closing gate is still on its way out, so the gate is no longer on top when
    // it finishes. It has to remove itself and not whatever the stack shows first.
    engine::Object* other = StackManager::Instance()->SpawnUIScreen("Other");
    // It draws above the gate, and the gate's keys stay with it.
    auto* canvas = other->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sortingOrder, gate->object()->getComponent<engine::Canvas>()->sortingOrder);
    m.run(0.5);
    EXPECT_EQ(ParentSectionScript::Instance->get(), nullptr) << "the gate closed itself";
    EXPECT_EQ(m.top(), "Other") << "not the popup on top";

    gate = m.open();  // now above "Other"
    StackManager::Instance()->SpawnUIScreen("Other");
    // The gate is open but lies under the second "Other", so the digit must not be counted.
    m.key(KeyCode::Alpha1);
    EXPECT_EQ(gate->IsEnterDIgit, 0);
}

TEST(ParentSectionGate, OneGateAtATime) {
    GateRun m;
    m.boot();
    ParentSectionScript* first = m.open();
    // Follows the first gate without touching it: the reference turns empty once the gate is
    // destroyed, while the plain pointer is afterwards only compared.
    engine::Ref<ParentSectionScript> firstRef(first);
    ParentSectionScript* second = m.open();
    EXPECT_NE(second, first);
    EXPECT_FALSE(firstRef.get());
    // A single back press has to reach the menu. If the first gate were still under the second, it
    // would be on top now.
    m.pressBack();
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
}

TEST(ParentSectionGate, AClosedGateCancelsAPendingShare) {
    GateRun m;
    m.boot();
    Calls calls;
    calls.link();
    m.ui()->NextOpen_ParentShareScreen = Share::OurStoryHelp;
    m.open();
    m.pressBack();
    m.run(1);
    // Set back by the close, although no pass took place. Otherwise the share would wait for the
    // next pass, whatever that one was meant for.
    EXPECT_EQ(m.ui()->NextOpen_ParentShareScreen, Share::otherScreen);
    // A later pass for the settings opens no share.
    ParentSectionScript* gate = m.open();
    m.typeAnswer(*gate);
    m.run(0.3);
    // Only shares are counted, since the later pass may well record a route of its own.
    EXPECT_EQ(std::count(calls.routes.begin(), calls.routes.end(), "share"), 0);
}

TEST(ParentSectionGate, TheStoryFollowUpTakesNoSecondStepOffTheMainMenu) {
    GateRun m;
    // The story screen may open under either name, so both are provided, and the checks below look
    // for the part the names have in common.
    m.addPopup("OurStoryScreen");
    m.addPopup("OurStoryScreen_Windows");
    m.addPopup("Other");
    m.boot();
    // On the main menu: a second back step would ask to quit.
    m.ui()->NextOpen_ParentShareScreen = Share::WhyItsFree;
    ParentSectionScript* gate = m.open();
    m.typeAnswer(*gate);
    m.run(0.3);
    // The menu is the lowest screen, so a step back from it brings up the quit question. Its
    // absence shows that the follow-up closed the gate and nothing more.
    EXPECT_EQ(m.find("UICanvas/QuitConformPopup"), nullptr);
    EXPECT_NE(m.top().find("OurStoryScreen"), std::string::npos);
    m.pressBack();
    m.run(1);

    // Over another screen: that screen closes too.
    StackManager::Instance()->SpawnUIScreen("Other");
    m.run(0.5);
    m.ui()->NextOpen_ParentShareScreen = Share::WhyItsFree;
    gate = m.open();
    m.typeAnswer(*gate);
    m.run(0.3);
    // Here the follow-up takes the second step: the screen the gate was opened over is gone, and
    // the story stands in its place.
    EXPECT_EQ(m.find("UICanvas/Other"), nullptr);
    EXPECT_NE(m.top().find("OurStoryScreen"), std::string::npos);
}

TEST(ParentSectionGate, ATableWithoutADigitsWordAsksWithTheEnglishWord) {
    GateRun m;
    m.boot();
    // A small table: every digit word but the one for five.
    testsupport::TempDir data;
    std::filesystem::create_directories(data.path() / "Locales");
    {
        // The block around the stream closes the file, so its contents are written out before the
        // language is loaded from it.
        std::ofstream table(data.path() / "Locales" / "strings-EN.xml");
        table << "<resources>";
        for (int d = 0; d < 10; ++d)
            if (d != 5)
                table << "<string name=\"txt_digit_" << ParentSectionScript::numbers[d] << "\">W"
                      << d << "</string>";
        table << "</resources>";
    }
    std::shared_ptr<engine::Resources> shipped = m.store.resources;
    // The small folder is in place only while the language changes. The shipped resources are set
    // back before the gate opens, so nothing but the words comes from the test's table.
    m.e.services().set(std::make_shared<engine::Resources>(data.path()));
    LocaleManager::Instance()->ChangeLocale("EN");
    m.e.services().set(shipped);

    ParentSectionScript* gate = m.open();
    ASSERT_NE(gate, nullptr);
    bool sawFive = false;
    // Each round checks one challenge and then draws the next. With even digits, 240 draws without
    // a five have a chance of about 1 in 10^11, so `sawFive` does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        std::string expected;
        for (int d : gate->challenge()) {
            sawFive |= d == 5;
            // Builds the mixed question: 3, 5, 0, 5 gives "W3, Five, W0, Five", with the English
            // name only where the table has no word.
            expected += (expected.empty() ? "" : ", ") +
                        (d == 5 ? std::string("Five") : "W" + std::to_string(d));
        }
        ASSERT_EQ(m.text("Panel/txt_Question"), expected);
        gate->object()->setActive(false);
        gate->object()->setActive(true);
    }
    EXPECT_TRUE(sawFive);
    // The answer is still the English names: typing the digits passes.
    ParentSectionLinks::settingsSelectDisplayTab.clear();
    // The loop ended with a fresh draw, and typeAnswer() reads that one. The words shown have no
    // part in the comparison.
    m.typeAnswer(*gate);
    m.run(0.3);
    EXPECT_EQ(m.top(), "MainScreen");
}

TEST(ParentSectionGate, InKeyboardModeTheArrowsAndReturnTypeADigit) {
    GateRun m;
    // Beyond boot(), this sets up the keyboard device and closes the help that opens at launch, so
    // the arrow keys reach the gate and not the help page.
    m.bootKeyboard();
    ParentSectionScript* gate = m.open();
    ASSERT_NE(gate, nullptr);
    // An answer that can't match, so the digits typed here stay on show and never turn into a
    // pass.
    gate->RandomTextReference = "none";
    m.run(0.5);
    m.key(KeyCode::RightArrow);  // from the first key, 1, to 2
    m.key(KeyCode::Return);
    m.key(KeyCode::DownArrow);  // to 7 below it
    // Return typed the first digit and the keypad's Enter types the second, so both keys are shown
    // to press the selected entry.
    m.key(KeyCode::KeypadEnter);
    m.run(0.3);
    EXPECT_EQ(m.text("Panel/txt_Answer"), "27");
    EXPECT_EQ(gate->PasswordToMatch, "TwoSeven");
    EXPECT_EQ(gate->IsEnterDIgit, 2);
    // Escape closes the gate without a route.
    m.key(KeyCode::Escape);
    m.run(0.5);
    EXPECT_EQ(m.top(), "MainScreen");
}

TEST(ParentSectionGate, OnAFreshGateTheKeysReachCloseWithoutTypingADigit) {
    GateRun m;
    m.bootKeyboard();
    ParentSectionScript* gate = m.open();
    ASSERT_NE(gate, nullptr);
    m.run(0.5);
    // The delete button is still hidden: Up from the first key skips it to Close.
    ASSERT_FALSE(m.find(std::string(kGate) + "/Panel/Btn_Delete")->activeSelf());
    m.key(KeyCode::UpArrow);  // the first press selects the default entry, 1
    m.key(KeyCode::UpArrow);
    // Looked up after the second stroke, since the first one only makes a selection. The hidden
    // delete button must not be chosen, or Return would press something that can't be seen.
    engine::Object* selected = engine::EventSystem::current(m.e)->currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name(), "Btn_Close");
    EXPECT_EQ(gate->IsEnterDIgit, 0) << "no digit was typed";
    // Shows that the selection really works: Return presses Close, and the gate goes without an
    // answer.
    m.key(KeyCode::Return);
    m.run(0.6);
    EXPECT_EQ(m.top(), "MainScreen");  // the gate is gone with it
}
