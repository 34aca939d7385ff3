#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "tests/support/TempDir.h"

namespace {

// A button for test templates that does what a faulty screen might: open a link, open a
// screen (with or without adult access), destroy its own popup behind the stack's back, hold
// up the frame or crash.
class MonkeyTestButton : public engine::Component {
  public:
    std::string url;
    std::string screen;
    bool grant = false;
    bool destroyTop = false;
    double sleepSeconds = 0;
    bool crash = false;

  protected:
    void awake() override {
        if (auto* button = object()->getComponent<engine::Button>())
            button->onClick.join([this] { press(); }, this);
    }
    void onDestroy() override {
        if (auto* button = object()->getComponent<engine::Button>()) button->onClick.leaveAll(this);
    }

  private:
    void press() {
        if (!url.empty())
            if (auto* links = engine().service<engine::LinkOpener>()) (void)links->open(url);
        if (!screen.empty()) {
            engine::Object* opened = StackManager::Instance()->SpawnUIScreen(screen);
            if (grant) AdultAccess::grant(opened);
        }
        if (destroyTop) engine::Object::destroy(StackManager::Instance()->PeekScreen());
        if (sleepSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(sleepSeconds));
        if (crash) std::abort();
    }
};

// A popup named `name` that is one big button with the given MonkeyTestButton attributes.
std::string popupWithButton(const std::string& name, const std::string& buttonAttributes) {
    return "<Object name=\"" + name + R"(" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <Object name="BlackBG" anchorMin="0,0" anchorMax="1,1" size="0,0"><Image color="#000000A0"/></Object>
  <Object name="Btn_Do" size="600,300">
    <Image color="#66BB6A"/>
    <Button/>
    <MonkeyTestButton )" +
           buttonAttributes + R"(/>
  </Object>
</Object>)";
}

constexpr const char* kQuitPopup = "Prefabs/UIScreens/QuitConformPopup";

// The real app with some templates replaced: the back key on the main menu opens the quit
// popup, so a replaced quit popup is what the run reaches first.
struct MonkeyRun {
    testsupport::TempDir home;
    std::map<std::string, std::string> templates;
    std::ostringstream out;
    std::unique_ptr<app::Monkey> monkey;

    int run(int events, std::uint64_t seed, double watchdogSeconds = 10) {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = testsupport::sourceDataDir();
        options.home = home.path() / ("run-" + std::to_string(runs++));
        options.monkey = events;
        options.seed = seed;
        out.str("");
        monkey = std::make_unique<app::Monkey>(options, out);
        monkey->watchdogSeconds = watchdogSeconds;
        monkey->configureServices = [this](engine::Engine& e) {
            e.registry().add<MonkeyTestButton>(
                "MonkeyTestButton", [](engine::Fields<MonkeyTestButton>& f) {
                    f.field("url", &MonkeyTestButton::url)
                        .field("screen", &MonkeyTestButton::screen)
                        .field("grant", &MonkeyTestButton::grant)
                        .field("destroyTop", &MonkeyTestButton::destroyTop)
                        .field("sleepSeconds", &MonkeyTestButton::sleepSeconds)
                        .field("crash", &MonkeyTestButton::crash);
                });
            auto* resources = e.service<engine::Resources>();
            e.templates().setTextLoader(
                [this, resources](std::string_view path) -> engine::Result<std::string> {
                    if (auto it = templates.find(std::string(path)); it != templates.end())
                        return it->second;
                    auto text = resources->text(std::string(path));
                    if (!text) return text.error();
                    return std::string(**text);
                });
        };
        return monkey->run();
    }
    const app::MonkeyReport& report() const { return monkey->report(); }

    int runs = 0;
};

TEST(Monkey, RunsTheAppWithoutAFault) {
    MonkeyRun m;
    // Long enough to page through the first launch's help pages and still reach the quit. The
    // seed is one whose run, with the shop tab shown on this desktop's country and the story
    // player open to the help's video button, reaches every instrument tab.
    ASSERT_EQ(m.run(3000, 11), 0) << m.out.str();
    EXPECT_EQ(m.report().eventsRun, 3000);
    EXPECT_TRUE(m.report().failure.empty());
    // It goes past the main menu, and the quit popup's yes does not end the run.
    EXPECT_TRUE(m.report().screensSeen.count("GamePlay")) << m.out.str();
    EXPECT_TRUE(m.report().screensSeen.count("ParentSectionPopUp")) << m.out.str();
    EXPECT_GE(m.report().restarts, 1) << m.out.str();
    EXPECT_NE(m.out.str().find("monkey: passed 3000 events (seed 11)"), std::string::npos)
        << m.out.str();
    // Its coverage: every mode the menu showed was entered, or its first screen is missing;
    // the music room's tabs were all chosen; most shown controls were pressed.
    const app::MonkeyReport& r = m.report();
    EXPECT_FALSE(r.modesShown.empty());
    for (const std::string& mode : r.modesShown) {
        const bool blocked = m.out.str().find(mode + " (no screen") != std::string::npos;
        EXPECT_TRUE(r.modesEntered.count(mode) || blocked) << mode << "\n" << m.out.str();
    }
    EXPECT_TRUE(r.modesEntered.count("PianoMode")) << m.out.str();
    EXPECT_EQ(r.tabsChosen, r.tabsShown) << m.out.str();
    EXPECT_GT(r.controlsPressed.size() * 2, r.controlsShown.size()) << m.out.str();
    EXPECT_TRUE(r.screensAnnounced.count("GamePlay")) << m.out.str();
    EXPECT_NE(m.out.str().find("monkey: controls pressed: "), std::string::npos);
}

struct Fault {
    const char* name;
    const char* button;  // the quit popup's button
    const char* expected;
};

class MonkeyFault : public ::testing::TestWithParam<Fault> {};

TEST_P(MonkeyFault, FailsTheRunWithTheSeedTheEventAndTheLastEvents) {
    const Fault& fault = GetParam();
    MonkeyRun m;
    m.templates[kQuitPopup] = popupWithButton("QuitConformPopup", fault.button);
    m.templates["Prefabs/UIScreens/Setting_Panel"] = popupWithButton("Setting_Panel", "");
    ASSERT_EQ(m.run(3000, 3), 1) << m.out.str();
    const std::string out = m.out.str();
    EXPECT_NE(m.report().failure.find(fault.expected), std::string::npos) << out;
    const std::string event = std::to_string(m.report().failedEvent);
    EXPECT_NE(out.find("FAILED at event " + event + " (seed 3): " + fault.expected),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("replay: kidsapp --headless --seed 3 --home " +
                       (m.home.path() / "run-0").string() + " --monkey " + event),
              std::string::npos)
        << out;
    // The last events end with the one that failed, and there are at most 50 of them.
    EXPECT_NE(out.find("  " + std::string(6 - event.size(), ' ') + event + ": "), std::string::npos)
        << out;
    const auto from = out.find("the last events:\n");
    const auto to = out.find("monkey: the app's last lines:");
    ASSERT_NE(from, std::string::npos);
    const std::string history = out.substr(from, to == std::string::npos ? to : to - from);
    EXPECT_LE(std::count(history.begin(), history.end(), '\n'), app::Monkey::kHistory + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyFault,
    ::testing::Values(
        Fault{"LinkWithoutGate", R"(url="https://example.org/shop")",
              "an outside action without the parental gate or an adult hold: a link was opened: "
              "https://example.org/shop"},
        Fault{"ParentsScreenWithoutGate", R"(screen="Setting_Panel")",
              "the parents' screen 'Setting_Panel' is open without the parental gate or an adult "
              "hold"},
        Fault{"PopupDestroyedBehindTheStack", R"(destroyTop="true")",
              "a destroyed screen ('QuitConformPopup') is still on the screen stack"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Monkey, AdultAccessCoversTheGrantedScreenAndWhatOpensFromIt) {
    MonkeyRun m;
    m.templates[kQuitPopup] =
        popupWithButton("QuitConformPopup", R"(screen="Setting_Panel" grant="true")");
    // The panel's button opens the star popup over it, and that one opens a link.
    m.templates["Prefabs/UIScreens/Setting_Panel"] =
        popupWithButton("Setting_Panel", R"(screen="StarForGame")");
    m.templates["Prefabs/UIScreens/StarForGame"] =
        popupWithButton("StarForGame", R"(url="https://example.org/rate")");
    ASSERT_EQ(m.run(2000, 5), 0) << m.out.str();
    EXPECT_TRUE(m.report().screensSeen.count("StarForGame")) << m.out.str();
    EXPECT_GT(m.report().coveredOutsideActions, 0) << m.out.str();
}

// A run on an app that never reaches a screen has played nothing: it fails instead of passing.
TEST(Monkey, ARunThatNeverReachesAScreenFails) {
    MonkeyRun m;
    m.templates["Stages/Launch"] = R"(<Stage><Object name="Nothing"/></Stage>)";
    EXPECT_EQ(m.run(200, 5), 1);
    EXPECT_NE(m.out.str().find("never reached its menu"), std::string::npos) << m.out.str();
}

TEST(Monkey, TheSameSeedReplaysTheSameRun) {
    MonkeyRun m;
    m.templates[kQuitPopup] =
        popupWithButton("QuitConformPopup", R"(url="https://example.org/shop")");
    ASSERT_EQ(m.run(6000, 21), 1);
    const int firstEvent = m.report().failedEvent;
    std::string first = m.out.str();
    ASSERT_EQ(m.run(6000, 21), 1);
    std::string second = m.out.str();
    // Only the home folder of each run differs.
    const auto unhome = [&](std::string s, int run) {
        const std::string home = (m.home.path() / ("run-" + std::to_string(run))).string();
        for (auto at = s.find(home); at != std::string::npos; at = s.find(home))
            s.replace(at, home.size(), "HOME");
        return s;
    };
    EXPECT_EQ(m.report().failedEvent, firstEvent);
    EXPECT_EQ(unhome(first, 0), unhome(second, 1));
}

// A run that cannot report for itself still prints its seed, its event and the last events.
// The runs fork from here, so their homes are the parent's and go with it.
TEST(MonkeyDeathTest, AHangOrACrashEndsTheRunWithItsAccount) {
    MonkeyRun hang;
    hang.templates[kQuitPopup] = popupWithButton("QuitConformPopup", R"(sleepSeconds="5")");
    EXPECT_EXIT(hang.run(3000, 9, 0.5), ::testing::ExitedWithCode(3),
                "FAILED at event [0-9]+ \\(seed 9\\): the event did not finish within 0.5 s of "
                "real time \\(a hang\\)\nmonkey: replay: kidsapp --headless --seed 9 .* --monkey "
                "[0-9]+\nmonkey: the last events:\n(.*\n)*.*: (tap|click) .*\n");
    MonkeyRun crash;
    crash.templates[kQuitPopup] = popupWithButton("QuitConformPopup", R"(crash="true")");
    EXPECT_EXIT(crash.run(3000, 9), ::testing::KilledBySignal(SIGABRT),
                "FAILED at event [0-9]+ \\(seed 9\\): the app crashed \\(signal 6\\)");
}

}  // namespace
