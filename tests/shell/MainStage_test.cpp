// The app end to end: from the launch stage into the main menu, into modes and out again, and
// the quit question, driven through the harness as a child would (taps through the event
// system, so the book's blocker and the input gate count).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/profiles/MultiUserController.h"
#include "shell/ShellTypes.h"
#include "tests/support/AppHarness.h"

namespace {

struct Announcement {
    double time;
    std::string screen;
};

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

std::vector<std::string> screens(const std::string& output) {
    std::vector<std::string> names;
    for (const Announcement& a : announcements(output)) names.push_back(a.screen);
    return names;
}

std::string readScript(const std::string& name) {
    std::ifstream in(std::string(KIDSAPP_SOURCE_DIR) + "/tests/shell/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainStageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shell's types, whether or not the app's own list has them yet.
        harness.configureServices() = [](engine::Engine& e) { registerShellTypes(e.registry()); };
        ASSERT_TRUE(harness.boot());
    }
    engine::Object* find(const std::string& path) {
        return harness.engine().stage().findPath(path);
    }
    std::string top() { return harness.app().topScreenName(); }
    double now() { return harness.engine().clock().time(); }

    // Enters a mode from its button and leaves it with two back presses.
    void enterAndLeave(const std::string& button, const std::string& content) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(harness.tap("UICanvas/MainScreen/GameplayModes/" + button));
        harness.run(3);
        EXPECT_EQ(top(), "GamePlay");
        EXPECT_NE(find("UICanvas/GamePlay/" + content), nullptr) << harness.output();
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
    EXPECT_NE(find("LoadingScreen"), nullptr);
    harness.run(6);
    EXPECT_EQ(find("LoadingScreen"), nullptr);
    EXPECT_EQ(top(), "MainScreen");
    EXPECT_TRUE(find("UICanvas/MainScreen")->activeInHierarchy());
    EXPECT_FALSE(find("UICanvas/GamePlay")->activeSelf());
}

TEST_F(MainStageTest, EveryButtonOfTheIssueEntersItsModeAndTwoBackPressesLeaveIt) {
    harness.run(6);
    ASSERT_EQ(top(), "MainScreen");
    enterAndLeave("PhoneMode", "PhoneMode");
    enterAndLeave("FireWorkMode", "FireWorkMode");
    enterAndLeave("PianoMode", "PianoMode_New");
    ASSERT_TRUE(
        MultiUserController::Instance()->SetCurrentChildValue("isShowCategoryPopup", "1", true));
    enterAndLeave("PictureMode", "PictureMode");
}

TEST_F(MainStageTest, TheBackKeyAsksToQuitAndYesQuitsAThirdOfASecondLater) {
    harness.run(6);
    ASSERT_TRUE(harness.key("Escape"));
    EXPECT_EQ(top(), "QuitConformPopup");
    ASSERT_FALSE(screens(harness.output()).empty());
    EXPECT_EQ(screens(harness.output()).back(), "QuitConformPopup");

    const double pressed = now();
    ASSERT_TRUE(harness.tap("UICanvas/QuitConformPopup/Panel/Btn_Yes"));
    harness.run(0.25 - (now() - pressed));
    EXPECT_FALSE(harness.engine().quitRequested());
    harness.run(0.1);
    ASSERT_TRUE(harness.engine().quitRequested());
    EXPECT_EQ(*harness.engine().quitRequested(), 0);
}

TEST_F(MainStageTest, TheShippedScriptRunsToTheQuit) {
    const int code = harness.app().runScript(readScript("main_menu_modes.script"));
    EXPECT_EQ(code, 0) << harness.output();
    EXPECT_EQ(harness.engine().quitRequested().value_or(-1), 0) << harness.output();
    const std::vector<std::string> expected = {"GamePlay",        "MainScreen", "GamePlay",
                                               "MainScreen",      "GamePlay",   "MainScreen",
                                               "QuitConformPopup"};
    EXPECT_EQ(screens(harness.output()), expected) << harness.output();
}

}  // namespace
