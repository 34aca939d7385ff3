// The app end to end: from the launch stage into the main menu, into modes and out again, and
// the quit question, driven through the harness as a child would (taps through the event
// system, so the book's blocker and the input gate count).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "foundation/device/CanvasAutoScalar.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/StackManager.h"
#include "shell/ShellTypes.h"
#include "tests/support/AppHarness.h"

namespace {

// One screen change read from the app's output. `time` is the number printed in the line's
// `[t=...]` stamp, and `screen` is everything after `screen: `, blanks inside the name included.
struct Announcement {
    double time;
    std::string screen;
};

// Picks the screen lines out of the whole output and keeps their order. The pattern has to match
// the entire line, so other log text is skipped. For example, `[t=6.25] screen: MainScreen`
// becomes {6.25, "MainScreen"}. The regex is static because building one is slow and the pattern
// never changes.
std::vector<Announcement> announcements(const std::string& output) {
    std::vector<Announcement> out;
    static const std::regex line(R"(\[t=([0-9.]+)\] screen: (.*))");
    std::istringstream in(output);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (std::regex_match(text, m, line)) out.push_back({std::stod(m[1]), m[2]});
    }
    return out;
}

// Drops the times and keeps repeats, so a return to the menu shows up as a second "MainScreen"
// entry.
std::vector<std::string> screens(const std::string& output) {
    std::vector<std::string> names;
    for (const Announcement& a : announcements(output)) names.push_back(a.screen);
    return names;
}

// Reads a script from the source tree, not from the working directory, so the tests can be started
// from anywhere. A file that can't be opened gives an empty string here; no error is raised at
// this point.
std::string readScript(const std::string& name) {
    std::ifstream in(std::string(KIDSAPP_SOURCE_DIR) + "/tests/shell/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// gtest builds a new fixture for each test, so every test starts with its own harness, booted by
// SetUp() but not yet run. The tests then move the app forward with harness.run() and look at the
// result.
class MainStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shell's types, whether or not the app's own list has them yet.
        // A home whose first-run help is done, except for the shipped script, which starts on a
        // fresh home and pages through the help itself.
        const bool freshHome =
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) ==
            "TheShippedScriptRunsToTheQuit";
        // Both settings have to be in place before boot(). The fresh home is chosen by comparing
        // the test's name with a literal, so renaming the shipped script's test means changing
        // that string as well, or the help popup it expects first will not come.
        harness.firstLaunch = freshHome;
        harness.configureServices() = [](engine::Engine& e) { registerShellTypes(e.registry()); };
        // A fatal failure in SetUp() makes gtest skip the test body, so no test runs on an app
        // that did not boot.
        ASSERT_TRUE(harness.boot());
    }
    engine::Object* find(const std::string& path) {
        return harness.engine().stage().findPath(path);
    }
    std::string top() { return harness.app().topScreenName(); }
    double now() { return harness.engine().clock().time(); }

    // Enters a mode from its button and leaves it with two back presses.
    void enterAndLeave(const std::string& button, const std::string& content) {
        // `button` is the menu entry and `content` the object expected under GamePlay; they can
        // differ, as PianoMode brings PianoMode_New. An ASSERT in this helper returns only from
        // the helper, so the calling test goes on with its next mode, and the trace tells which
        // button failed.
        SCOPED_TRACE(button);
        ASSERT_TRUE(harness.tap("UICanvas/MainScreen/GameplayModes/" + button));
        harness.run(3);
        EXPECT_EQ(top(), "GamePlay");
        EXPECT_NE(find("UICanvas/GamePlay/" + content), nullptr) << harness.output();
        // No harness.run() stands between the two presses, so the second one comes while the first
        // still counts. The check in between proves that a single press does not leave the mode.
        ASSERT_TRUE(harness.key("Escape"));
        EXPECT_EQ(top(), "GamePlay") << "one press only shows the exit notice";
        ASSERT_TRUE(harness.key("Escape"));
        harness.run(3.5);
        EXPECT_EQ(top(), "MainScreen");
        EXPECT_EQ(find("UICanvas/GamePlay/" + content), nullptr)
            << "the content goes with the screen";
    }

    testsupport::AppHarness harness;
};

TEST_F(MainStageTest, StartsFromTheLaunchStageIntoTheMainMenu) {
    // Looked up before any run, so it shows that the loading screen is part of the launch stage
    // itself. After the six seconds below, the same lookup must find nothing.
    EXPECT_NE(find("LoadingScreen"), nullptr);
    harness.run(6);
    EXPECT_EQ(find("LoadingScreen"), nullptr);
    EXPECT_EQ(top(), "MainScreen");
    EXPECT_TRUE(find("UICanvas/MainScreen")->activeInHierarchy());
    // The game screen is already in the stage during the menu, only switched off. That is why its
    // own active flag is tested here and not its absence.
    EXPECT_FALSE(find("UICanvas/GamePlay")->activeSelf());
}

TEST_F(MainStageTest, EveryButtonOfTheIssueEntersItsModeAndTwoBackPressesLeaveIt) {
    harness.run(6);
    ASSERT_EQ(top(), "MainScreen");
    enterAndLeave("PhoneMode", "PhoneMode");
    enterAndLeave("FireWorkMode", "FireWorkMode");
    enterAndLeave("PianoMode", "PianoMode_New");
    // enterAndLeave() expects GamePlay itself on top after the tap, so this value of the current
    // child is set before the picture mode is entered. The shipped script, which sets nothing
    // here, meets "Select Category" instead.
    ASSERT_TRUE(
        MultiUserController::Instance()->SetCurrentChildValue("isShowCategoryPopup", "1", true));
    enterAndLeave("PictureMode", "PictureMode");
    // The main stage places every service the menu and these modes ask for, once each.
    EXPECT_EQ(harness.output().find("asked for before it exists"), std::string::npos)
        << harness.output();
    // Both searches go over the whole output, so the launch and all four mode visits are covered
    // at once.
    EXPECT_EQ(harness.output().find("refused; the first one stays"), std::string::npos);
}

TEST_F(MainStageTest, TheBackKeyAsksToQuitAndYesQuitsAThirdOfASecondLater) {
    harness.run(6);
    ASSERT_TRUE(harness.key("Escape"));
    EXPECT_EQ(top(), "QuitConformPopup");
    // back() on an empty vector is undefined, so the list is checked first. The popup is then
    // confirmed twice: on the screen stack and in the printed output.
    ASSERT_FALSE(screens(harness.output()).empty());
    EXPECT_EQ(screens(harness.output()).back(), "QuitConformPopup");
    harness.run(0.4);  // the window drops in

    // Taken before the tap, because the tap may use up clock time itself. The next run is
    // shortened by that amount: if the tap takes 0.05 s, it runs 0.2 s and still ends 0.25 s after
    // the press.
    const double pressed = now();
    ASSERT_TRUE(harness.tap("UICanvas/QuitConformPopup/Panel/Btn_Yes"));
    harness.run(0.25 - (now() - pressed));
    EXPECT_FALSE(harness.engine().quitRequested());
    // This brings the clock to 0.35 s after the press. With no quit at 0.25 s and a quit at 0.35
    // s, the two checks enclose the third of a second.
    harness.run(0.1);
    ASSERT_TRUE(harness.engine().quitRequested());
    // The request holds the exit code, and it may be read only after the check above has shown
    // that there is one.
    EXPECT_EQ(*harness.engine().quitRequested(), 0);
}

TEST_F(MainStageTest, KeysUnderTheQuitQuestionStartNoMode) {
    harness.run(6);
    // The menu's last selected button, as a keyboard or an earlier press leaves it.
    engine::EventSystem* events = engine::EventSystem::current(harness.engine());
    // With a mode button selected, a submit key that got past the popup would press it and start
    // the phone mode. Without a selection the keys would have nothing to start, and the test would
    // prove nothing.
    events->setSelectedGameObject(find("UICanvas/MainScreen/GameplayModes/PhoneMode"));
    ASSERT_TRUE(harness.key("Escape"));
    ASSERT_EQ(top(), "QuitConformPopup");
    for (const char* key : {"Return", "Space"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(harness.key(key));
        // As long as enterAndLeave() allows for a mode to open, so a mode started by the key would
        // be visible by now.
        harness.run(3);
        EXPECT_EQ(top(), "QuitConformPopup");
        EXPECT_FALSE(find("UICanvas/GamePlay")->activeSelf());
    }
}

// A back key after a mode tap, once something reopened the input gate early, opens the quit
// question over the menu; the game that then starts closes it first, so that it never lies
// unanswered under the game.
TEST_F(MainStageTest, AModeStartingOverTheQuitQuestionClosesItFirst) {
    harness.run(6);
    ASSERT_TRUE(harness.tap("UICanvas/MainScreen/GameplayModes/FireWorkMode"));
    InputController::Instance()->DisableInputForDelay(0.05);  // a short gate of another tap
    // Runs past the 0.05 s gate, so input is open again while the tapped mode is still on its way.
    // Only then can the back key open the quit question.
    harness.run(0.1);
    ASSERT_TRUE(harness.key("Escape"));
    ASSERT_EQ(top(), "QuitConformPopup");
    harness.run(3);
    EXPECT_EQ(top(), "GamePlay");
    std::vector<std::string> stack;
    // The whole stack is compared, not just its top, since a popup left under the game would not
    // show in top(). An empty entry is listed as "(destroyed)", so it fails the comparison instead
    // of being dereferenced.
    for (const auto& entry : StackManager::Instance()->GameWindowStack)
        stack.push_back(entry ? entry->name() : "(destroyed)");
    EXPECT_EQ(stack, (std::vector<std::string>{"MainScreen", "GamePlay"}));
}

TEST_F(MainStageTest, TheShippedScriptRunsToTheQuit) {
    const int code = harness.app().runScript(readScript("main_menu_modes.script"));
    EXPECT_EQ(code, 0) << harness.output();
    // -1 stands for no quit request at all, which keeps that case apart from a quit with code 0.
    EXPECT_EQ(harness.engine().quitRequested().value_or(-1), 0) << harness.output();
    // The full sequence must match, so an extra, missing or swapped screen fails. The help popup
    // leads because this test alone starts on a fresh home.
    const std::vector<std::string> expected = {"changeLanguageInitialHelpPopup",
                                               "MainScreen",
                                               "GamePlay",
                                               "MainScreen",
                                               "GamePlay",
                                               "MainScreen",
                                               "GamePlay",
                                               "MainScreen",
                                               "Select Category",
                                               "MainScreen",
                                               "QuitConformPopup"};
    EXPECT_EQ(screens(harness.output()), expected) << harness.output();
}

// The main canvas is the design canvas on every screen shape, turned for the toy phone. The
// menu must fit whatever the shape: every shown button on the screen, none over another.
TEST(MainStageCanvas, IsTheDesignCanvasOnEveryScreenShapeAndTurnsForTheToyPhone) {
    struct Case {
        const char* name;
        int width, height;
        engine::Vec2 reference;  // landscape
        float scalerHeight;      // 1136 / the screen's aspect
    };
    // Worked out for each shape: 1920 / 1080 is 1.778 and 1136 / 1.778 gives 639; 4:3 gives 852;
    // 2:1 gives 568. On 2:1 the reference height stays 640 although the scaler height is lower, so
    // the two values are checked separately.
    const Case cases[] = {
        {"16:9", 1920, 1080, {1136, 640}, 639},
        {"16:9 small", 1280, 720, {1136, 640}, 639},
        {"4:3", 1024, 768, {1136, 852}, 852},
        {"2:1", 1440, 720, {1136, 640}, 568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::AppHarness harness;
        // This test does not use the fixture, so it registers the shell's types and marks the help
        // as done itself. The screen is replaced in the same hook, so the size is known before the
        // menu is run and measured. `c` is captured by reference, which holds because the harness
        // ends with the loop pass.
        harness.configureServices() = [&c](engine::Engine& e) {
            registerShellTypes(e.registry());
            if (auto* prefs = e.service<engine::Preferences>()) {
                EXPECT_TRUE(
                    prefs->setInt("IsSystemLanguageDetectFlowShow", 1));  // the help is done
            }
            engine::ScreenMetrics metrics;
            metrics.width = c.width;
            metrics.height = c.height;
            e.services().set(std::make_shared<engine::Screen>(metrics));
        };
        ASSERT_TRUE(harness.boot());
        harness.run(6);
        ASSERT_EQ(harness.app().topScreenName(), "MainScreen");
        engine::Object* canvas = harness.engine().stage().find("UICanvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->getComponent<CanvasAutoScalar>(), nullptr);
        auto* scaler = canvas->getComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->referenceResolution, c.reference);
        EXPECT_EQ(scaler->matchWidthOrHeight, 1) << "the height always fits";
        EXPECT_EQ(OrientationDetector::referenceWidth.get(), c.reference.x);
        EXPECT_EQ(OrientationDetector::referenceHeight.get(), c.reference.y);
        EXPECT_NEAR(CanvasAutoScalar::currentCanvasScalerHeight.get(), c.scalerHeight, 1);

        std::vector<engine::Object*> buttons;
        // Walks the menu depth first. An inactive object ends its branch, so hidden buttons and
        // everything below them are left out. The logo is no button but takes up room, so it is
        // collected by name. A std::function is used because the lambda calls itself.
        std::function<void(engine::Object*)> collect = [&](engine::Object* o) {
            if (!o->activeInHierarchy()) return;
            if (o->getComponent<engine::Button>() || o->name() == "Title_Logo")
                buttons.push_back(o);
            for (engine::Object* child : o->children()) collect(child);
        };
        collect(harness.engine().stage().findPath("UICanvas/MainScreen"));
        // Without a lower limit, an empty list would pass the fit and overlap loops below unseen.
        EXPECT_GE(buttons.size(), 10u) << "seven modes, three round buttons and the logo";
        const engine::Rect screen{0, 0, float(c.width), float(c.height)};
        for (size_t i = 0; i < buttons.size(); ++i) {
            const engine::Rect r = engine::screenRect(buttons[i]);
            // For an upright rectangle it is enough that two opposite corners lie on the screen.
            EXPECT_TRUE(screen.contains(r.min()) && screen.contains(r.max()))
                << buttons[i]->name() << " is cut off";
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect o = engine::screenRect(buttons[j]);
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart: a button ending at x = 100 and another starting
                // at x = 100 pass. Starting `j` at i + 1 tests each pair once.
                const bool apart =
                    r.max().x <= o.x || o.max().x <= r.x || r.max().y <= o.y || o.max().y <= r.y;
                EXPECT_TRUE(apart) << buttons[i]->name() << " overlaps " << buttons[j]->name();
            }
        }

        ASSERT_TRUE(harness.tap("UICanvas/MainScreen/GameplayModes/PhoneMode"));
        harness.run(3);
        ASSERT_EQ(harness.app().topScreenName(), "GamePlay");
        // Width and height change places while the toy phone is open, so 1136 x 640 becomes 640 x
        // 1136.
        const engine::Vec2 portrait{c.reference.y, c.reference.x};
        EXPECT_EQ(scaler->referenceResolution, portrait);
        ASSERT_TRUE(harness.key("Escape"));
        ASSERT_TRUE(harness.key("Escape"));
        harness.run(3.5);
        ASSERT_EQ(harness.app().topScreenName(), "MainScreen");
        EXPECT_EQ(scaler->referenceResolution, c.reference) << "turned back";
    }
}

// The shipped popups darken their backdrop while their window drops in from above, and their
// buttons can be pressed once it is in place.
TEST_F(MainStageTest, PopupsDropInOverADarkeningBackdrop) {
    // `open` is a function because the popups are reached in different ways, one by a key and one
    // by a tap. It gets the harness as an argument, so the table needs no access to the fixture.
    struct Case {
        const char* popup;
        std::function<engine::Status(testsupport::AppHarness&)> open;
        const char* button;
    };
    const Case cases[] = {
        {"QuitConformPopup", [](testsupport::AppHarness& h) { return h.key("Escape"); }, "Btn_No"},
        {"ParentSectionPopUp",
         [](testsupport::AppHarness& h) { return h.tap("UICanvas/MainScreen/btnSettings"); },
         "Btn_Close"}};
    harness.run(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        ASSERT_EQ(top(), "MainScreen");
        ASSERT_TRUE(c.open(harness));
        // Steps one frame at a time, for at most a second, and stops at the first frame with the
        // popup on top. A longer step could miss the start of the drop, which the next checks look
        // at.
        for (int frame = 0; frame < 60 && top() != c.popup; ++frame) harness.run(1.0 / 60);
        ASSERT_EQ(top(), c.popup);
        const std::string root = std::string("UICanvas/") + c.popup;
        engine::Object* panel = find(root + "/Panel");
        auto* backdrop = find(root + "/BlackBG")->getComponent<engine::Image>();
        ASSERT_TRUE(panel && backdrop);
        const float screenTop = float(engine::Screen::metricsOf(harness.engine()).height);
        // Screen y grows upwards, so a panel above 90 % of the height, 972 on a screen 1080 high,
        // has barely begun to come down.
        EXPECT_GT(engine::screenRect(panel).y, screenTop * 0.9f) << "it starts out of sight";
        EXPECT_LT(backdrop->color.a, 0.3f);
        harness.run(0.42);
        EXPECT_EQ(panel->transform().anchoredPosition.y, 0) << "in place within 0.4 s";
        EXPECT_NEAR(backdrop->color.a, 0.75f, 1e-4f);
        ASSERT_TRUE(harness.tap(root + "/Panel/" + c.button));
        // Gives the popup time to close and be removed; the next case begins by requiring the main
        // menu on top.
        harness.run(1);
        EXPECT_EQ(find(root), nullptr) << "its button closes it";
    }
}

}  // namespace
