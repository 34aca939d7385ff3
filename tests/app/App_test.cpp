/*
 * Boots the app in a test harness, plays scripts of taps, drags, holds and waits through it, and
 * compares exit codes, printed lines and pointer events with what is expected. The script command
 * tests run on a small stage of their own, whose probe components write what they see into one
 * shared log that the fixture empties before the stage boots. Services and stage text go into the
 * harness before boot, because boot uses them; scripts run after it. The remaining tests parse
 * scripts without an app, or boot the app on its usual stages to check quitting, output, seeds and
 * a refused key.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TempDir.h"

namespace {

// What the probes of the test stage saw, in order.
std::vector<std::string>& seen() {
    // One log serves all probes and tests of the process, and it outlives every harness. A test
    // that compares the whole log therefore depends on the clearing in SetUp, or events of an
    // earlier test would be counted too.
    static std::vector<std::string> log;
    return log;
}

// Notes every pointer event on its object.
class PointerProbe : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    void onPointerEnter(engine::PointerEventData&) override { note("enter"); }
    void onPointerExit(engine::PointerEventData&) override { note("exit"); }
    void onPointerDown(engine::PointerEventData&) override { note("down"); }
    void onPointerUp(engine::PointerEventData& e) override {
        // The lift is reported to the object that was pressed, while the raycast tells what lies
        // under the finger at that moment. The two differ after a drag, and the raycast is empty
        // when the finger is over nothing.
        auto* over = e.pointerCurrentRaycast.get();
        note("up over " + (over ? over->name() : std::string("nothing")));
    }

  private:
    // The probe's own name comes last, so "up over C A" reads as a lift over C that A was told
    // about.
    void note(const std::string& what) { seen().push_back(what + " " + object()->name()); }
};

// Acts once it has been pressed for 3.5 s, as the adult controls inside play modes do.
class HoldProbe : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    void onPointerDown(engine::PointerEventData&) override {
        // The press is timed on the engine's clock, which the script's frames move on, so a hold
        // of 3.5 s needs no real waiting.
        pressedAt_ = engine().clock().time();
        pressed_ = true;
    }
    void onPointerUp(engine::PointerEventData&) override { pressed_ = false; }

  protected:
    void update() override {
        // The clock is a sum of frame steps and can land a hair under the exact value; the 1e-9
        // lets a hold of exactly 3.5 s count.
        if (pressed_ && engine().clock().time() - pressedAt_ >= 3.5 - 1e-9) {
            // Ending the press here makes one hold log one line, however many frames it lasts
            // beyond 3.5 s.
            pressed_ = false;
            seen().push_back("held " + object()->name());
        }
    }

  private:
    bool pressed_ = false;
    double pressedAt_ = 0;
};

// The row's buttons are 200 wide with centres 300 apart, which leaves gaps of 100 between them, so
// a finger leaves A before it enters B. Cover comes after Under with the same centre and a larger
// size, so it is drawn over it and takes its touches. Gate mixes plain, nested, empty and inactive
// texts, and one with quotes and a line break, for the print command.
constexpr const char* kProbeStage = R"(<Stage>
  <Object name="UICanvas" anchorMin="0,0" anchorMax="1,1" size="0,0">
    <Canvas/>
    <Object name="Row" size="1000,120">
      <Object name="A" pos="-300,0" size="200,100"><Image/><PointerProbe/></Object>
      <Object name="B" pos="0,0" size="200,100"><Image/><PointerProbe/></Object>
      <Object name="C" pos="300,0" size="200,100"><Image/><PointerProbe/></Object>
    </Object>
    <Object name="Adult" pos="0,-250" size="160,160"><Image/><HoldProbe/></Object>
    <Object name="Under" pos="400,-250" size="100,100"><Image/><HoldProbe/></Object>
    <Object name="Cover" pos="400,-250" size="300,300"><Image/></Object>
    <Object name="Gate" pos="0,250" size="600,100">
      <Text text="Tap the numbers"/>
      <Object name="Digit1"><Text text="three"/></Object>
      <Object name="Hidden" active="false"><Text text="never shown"/></Object>
      <Object name="Digit2"><Text text="say &quot;one&quot;&#10;then two"/>
        <Object name="Inner"><Text text=""/></Object>
      </Object>
    </Object>
  </Object>
  <Object name="EventSystem"><EventSystem/></Object>
</Stage>)";

class ScriptCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seen().clear();
        h.serve("Tests/Probes", kProbeStage);
        // The stage names both probe types as elements, so they must be in the registry before
        // boot builds it.
        h.configureServices() = [](engine::Engine& e) {
            e.registry().add<PointerProbe>("PointerProbe");
            e.registry().add<HoldProbe>("HoldProbe");
        };
        // A fatal failure in SetUp keeps the test body from running, so no script is played on an
        // app that did not boot.
        ASSERT_TRUE(h.boot("Tests/Probes")) << h.output();
        h.run(0.1);
    }
    // The printed lines that start with `prefix`, without the time.
    std::vector<std::string> printed(const std::string& prefix) {
        std::vector<std::string> out;
        std::istringstream in(h.output());
        for (std::string line; std::getline(in, line);) {
            // The time stamp ends at the first "] ", and text + 2 steps over those two characters.
            // Lines without a stamp are left out, and a line shorter than the prefix simply does
            // not match.
            const size_t text = line.find("] ");
            if (text != std::string::npos && line.compare(text + 2, prefix.size(), prefix) == 0)
                out.push_back(line.substr(text + 2));
        }
        return out;
    }

    testsupport::AppHarness h;
};

TEST_F(ScriptCommandsTest, ADragSlidesOneFingerAcrossEveryButtonAndLiftsOnTheLast) {
    const double before = h.engine().clock().time();
    ASSERT_EQ(h.app().runScript("drag UICanvas/Row/A UICanvas/Row/C 0.5\n"), 0) << h.output();
    // The press stays with A: B and C get enter and exit but no down, and the lift goes to A
    // although the finger is over C. C's exit follows the lift, when the finger is gone.
    EXPECT_EQ(seen(), (std::vector<std::string>{"enter A", "down A", "exit A", "enter B", "exit B",
                                                "enter C", "up over C A", "exit C"}));
    // At 60 frames a second this is one frame for the press, 30 for the half second and one for
    // the lift: 32 frames, about 0.533 s.
    EXPECT_NEAR(h.engine().clock().time() - before, 0.5 + 2.0 / 60, 1e-6)
        << "the press, a step each frame for the seconds, then the lift";
}

TEST_F(ScriptCommandsTest, AHoldActsOnlyWhenItLastsAsLongAsTheControlAsks) {
    // The extra second shows that the lift really ended the press: a press still running would
    // pass 3.5 s during the wait and be logged.
    ASSERT_EQ(h.app().runScript("hold UICanvas/Adult 3.4\nwait 1\n"), 0) << h.output();
    EXPECT_TRUE(seen().empty()) << "3.4 s is too short";
    ASSERT_EQ(h.app().runScript("hold UICanvas/Adult 3.5\n"), 0) << h.output();
    // The log is not cleared between the two holds, so this also shows that the short one left
    // nothing behind.
    EXPECT_EQ(seen(), (std::vector<std::string>{"held Adult"}));
}

TEST_F(ScriptCommandsTest, PrintReadsEveryShownTextInHierarchyOrder) {
    ASSERT_EQ(h.app().runScript("print UICanvas/Gate\n"), 0) << h.output();
    // The inactive object's text is missing, while an empty text still gets its line. Quotes and
    // line breaks are printed escaped, which keeps each text on one line, as printed() needs.
    EXPECT_EQ(printed("text "), (std::vector<std::string>{
                                    R"(text UICanvas/Gate: "Tap the numbers")",
                                    R"(text UICanvas/Gate/Digit1: "three")",
                                    R"(text UICanvas/Gate/Digit2: "say \"one\"\nthen two")",
                                    R"(text UICanvas/Gate/Digit2/Inner: "")",
                                }));
}

struct FailCase {
    const char* script;
    // A part of the output to look for, not a whole line, so a case may leave out the script line.
    const char* message;
};

TEST_F(ScriptCommandsTest, ACommandOnAMissingOrCoveredObjectFailsTheScriptWithItsLine) {
    const FailCase cases[] = {
        {"wait 0.1\ndrag UICanvas/Row/A Nowhere 1\n",
         "script line 2: drag Nowhere: no such object"},
        {"hold UICanvas/Gate/Hidden 1\n",
         "script line 1: hold UICanvas/Gate/Hidden: the object is hidden"},
        {"print Nowhere\n", "script line 1: print Nowhere: no such object"},
        {"hold UICanvas/Under 0.1\n",
         "hold UICanvas/Under: its centre is covered by UICanvas/Cover"},
        {"expect-quit\n", "script line 1: expect-quit: the app did not quit"},
    };
    // All cases run on the same booted app, so a failed script must leave it able to play the next
    // one.
    for (const FailCase& c : cases) {
        EXPECT_EQ(h.app().runScript(c.script), 1) << c.script;
        EXPECT_NE(h.output().find(c.message), std::string::npos) << c.script << h.output();
    }
}

// The probe row lies at the centre of the 1280 x 720 window: A's centre is 300 canvas units
// left of it. Both forms of tap reach A; tap-at reaches whatever is drawn on top at a window
// point, counted from the top left as in a screenshot.
TEST_F(ScriptCommandsTest, TapTakesAQuotedPathAndTapAtHitsWhatIsDrawnAtAWindowPoint) {
    ASSERT_EQ(h.app().runScript("tap \"UICanvas/Row/A\"\n"), 0) << h.output();
    EXPECT_NE(std::find(seen().begin(), seen().end(), "up over A A"), seen().end());
    const engine::Rect b = engine::screenRect(h.engine().stage().findPath("UICanvas/Row/B"));
    const engine::Rect cover = engine::screenRect(h.engine().stage().findPath("UICanvas/Cover"));
    // The rectangles count y from the bottom and tap-at from the top, so the height is needed to
    // turn one into the other.
    const int height = engine::Screen::metricsOf(h.engine()).height;
    auto at = [height](engine::Vec2 p) {
        // Pixel rows run from 0 to height - 1, hence the extra 1: in a window 720 high, a centre
        // at y 360 becomes row 359.
        return std::to_string(int(p.x)) + " " + std::to_string(height - int(p.y) - 1);
    };
    seen().clear();
    ASSERT_EQ(h.app().runScript("tap-at " + at(b.center()) + "\n"), 0) << h.output();
    EXPECT_NE(std::find(seen().begin(), seen().end(), "up over B B"), seen().end());
    // Over "Under" lies "Cover": the point reaches the one on top, as a finger would.
    seen().clear();
    ASSERT_EQ(h.app().runScript("tap-at " + at(cover.center()) + "\n"), 0) << h.output();
    for (const std::string& event : seen()) EXPECT_EQ(event.find("Under"), std::string::npos);
    // The window is 1280 wide, so x 5000 is refused with an error instead of being a tap that hits
    // nothing.
    EXPECT_EQ(h.app().runScript("tap-at 5000 10\n"), 1);
    EXPECT_NE(h.output().find("tap-at 5000 10: outside the window"), std::string::npos);
}

TEST(ScriptParseTest, ReadsTheNewCommandsAndRefusesBadForms) {
    // A hold's last word is its seconds and all before it is the path, so spaces need no quotes
    // there. A drag has two paths, and with spaces in them only quotes show where the first one
    // ends.
    auto s = app::parseScript(
        "drag UICanvas/A UICanvas/B 0.5\n"
        "drag \"UICanvas/Select Category/A\" \"UICanvas/Select Category/B\" 1\n"
        "hold UICanvas/Select Category/Adult 3.5\nprint UICanvas/Gate\nkey "
        "LineFeed\ntap \"UICanvas/Select Category/A\"\ntap UICanvas/Select Category/B\n"
        "tap-at 10 700\nexpect-quit\n");
    // The commands may be read only from a successful parse, so a failure stops the test here; the
    // size check does the same for the indexes below.
    ASSERT_TRUE(s) << s.error().message;
    ASSERT_EQ(s->size(), 9u);
    EXPECT_EQ((*s)[5].argument, "UICanvas/Select Category/A");
    EXPECT_EQ((*s)[6].argument, "UICanvas/Select Category/B");
    EXPECT_EQ((*s)[7].kind, app::ScriptCommand::Kind::TapAt);
    EXPECT_EQ((*s)[7].x, 10);
    EXPECT_EQ((*s)[7].y, 700);
    EXPECT_EQ((*s)[0].argument, "UICanvas/A");
    EXPECT_EQ((*s)[0].target, "UICanvas/B");
    EXPECT_DOUBLE_EQ((*s)[0].seconds, 0.5);
    EXPECT_EQ((*s)[1].argument, "UICanvas/Select Category/A");
    EXPECT_EQ((*s)[1].target, "UICanvas/Select Category/B");
    EXPECT_EQ((*s)[2].argument, "UICanvas/Select Category/Adult");
    EXPECT_DOUBLE_EQ((*s)[2].seconds, 3.5);
    EXPECT_EQ((*s)[3].kind, app::ScriptCommand::Kind::Print);
    EXPECT_EQ((*s)[8].kind, app::ScriptCommand::Kind::ExpectQuit);

    // Refused are missing or surplus arguments, unclosed quotes, times that are negative or not a
    // number, and window points that are negative or not numeric. A line after expect-quit is
    // refused as well, since that command must end the script.
    for (const char* bad :
         {"drag A 1\n", "drag A B\n", "drag A B C 1\n", "drag \"A B 1\n", "drag A B -1\n",
          "hold A\n", "hold A nan\n", "hold 3\n", "print\n", "expect-quit now\n",
          "expect-quit\nwait 1\n", "tap \"A B\n", "tap \"A\" B\n", "tap-at 10\n",
          "tap-at 10 20 30\n", "tap-at -1 5\n", "tap-at x 5\n"})
        EXPECT_FALSE(app::parseScript(bad)) << bad;
}

// The quit popup's yes: the script must say where it expects the app to quit.
TEST(ScriptQuitTest, AQuitCountsOnlyWhereTheScriptExpectsIt) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    // The question drops in for 0.4 s before its buttons can be pressed.
    const Case cases[] = {
        {"wait 6\nkey Escape\nwait 0.5\ntap UICanvas/QuitConformPopup/Panel/Btn_Yes\nwait 1\n"
         "expect-quit\n",
         0, ""},
        {"wait 6\nkey Escape\nwait 0.5\ntap UICanvas/QuitConformPopup/Panel/Btn_No\nwait 1\n"
         "expect-quit\n",
         1, "script line 6: expect-quit: the app did not quit; the top screen is 'MainScreen'"},
        {"wait 6\nkey Escape\nwait 0.5\ntap UICanvas/QuitConformPopup/Panel/Btn_Yes\nwait 1\n"
         "wait 1\n",
         1, "script line 6: the app quit before this line"},
    };
    for (const Case& c : cases) {
        // An app that has quit cannot play another script, so each case boots its own.
        testsupport::AppHarness h;
        ASSERT_TRUE(h.boot());
        EXPECT_EQ(h.app().runScript(c.script), c.code) << c.script << h.output();
        EXPECT_NE(h.output().find(c.message), std::string::npos) << h.output();
    }
}

TEST(AppOutputTest, AHeadlessRunShowsTheStagesAndTheMainMenuComingUp) {
    testsupport::AppHarness h;
    ASSERT_TRUE(h.boot());
    h.run(20);
    const std::string out = h.output();
    // The "] " before and the line break after make the search match the whole message, so a
    // longer stage name beginning the same way would not count.
    const size_t launch = out.find("] stage: Launch\n");
    const size_t main = out.find("] stage: Main\n");
    const size_t push = out.find("] push: MainScreen\n");
    ASSERT_NE(launch, std::string::npos) << out;
    ASSERT_NE(main, std::string::npos) << out;
    ASSERT_NE(push, std::string::npos) << out;
    EXPECT_LT(launch, main);
    EXPECT_LT(main, push);
    EXPECT_EQ(out.find("screen: MainScreen"), std::string::npos)
        << "the main menu's push is silent, so it is printed once, as a push";
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
}

TEST(AppOutputTest, TraceLinesAppearOnlyWithTrace) {
    for (bool trace : {false, true}) {
        app::AppOptions options;
        options.trace = trace;
        testsupport::AppHarness h(options);
        std::shared_ptr<engine::FakeLinkOpener> links;
        h.configureServices() = [&](engine::Engine& e) {
            // The fake takes the place of the link opener during boot, so links is empty until
            // then and the open call below must come after it.
            links = std::make_shared<engine::FakeLinkOpener>();
            e.services().set<engine::LinkOpener>(links);
        };
        ASSERT_TRUE(h.boot());
        h.run(3);
        ASSERT_TRUE(links->open("https://shop.example/?child=Ann", "shop"));
        const std::string out = h.output();
        // Comparing with trace checks both directions: the line is there with tracing on and
        // absent with it off.
        EXPECT_EQ(out.find("] outside: link: shop\n") != std::string::npos, trace) << out;
        EXPECT_EQ(out.find("] video: VideoMode/Intro/CharacterIntro_") != std::string::npos, trace)
            << "the launch stage's intro clip\n"
            << out;
        // The trace names a link by its label and leaves out the address, whose query can carry a
        // child's name. This must hold with tracing on too.
        EXPECT_EQ(out.find("Ann"), std::string::npos) << out;
    }
}

// Without --seed each run draws other numbers (the parental gate's digits); with it, the same.
TEST(AppSeedTest, ARunWithoutASeedDiffersAndOneWithASeedRepeats) {
    auto draws = [](std::optional<std::uint64_t> seed) {
        // Every call starts from an empty home, so nothing saved by an earlier run can change how
        // many numbers the boot draws.
        testsupport::TempDir home;
        app::AppOptions options;
        options.headless = true;
        options.dataDir = testsupport::sourceDataDir();
        options.home = home.path();
        options.seed = seed;
        std::ostringstream out;
        app::App a(options, out);
        EXPECT_TRUE(a.boot());
        std::vector<int> v;
        // Eight draws from a range of about a billion make an accidental match between two
        // unseeded runs practically impossible.
        for (int i = 0; i < 8; ++i) v.push_back(a.engine().random().range(0, 1 << 30));
        return v;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(std::nullopt), draws(std::nullopt));
}

}  // namespace

// A file-store key that cannot encrypt would leave every change of the run unsaved: the start is
// refused with a line that names the setting, before any file of the home is read or made.
TEST(AppKeyTest, AKeyThatCannotEncryptIsRefusedAtStart) {
    testsupport::AppHarness h;
    { std::ofstream(h.home() / "config.ini") << "FileStoreKey = 1234\n"; }
    // The stream above sits in its own block so that it is closed, and the setting written to
    // disk, before boot reads the file. The key has 4 characters where the message asks for 32.
    engine::Status booted = h.boot();
    ASSERT_FALSE(booted);
    EXPECT_NE(booted.error().message.find("FileStoreKey"), std::string::npos);
    EXPECT_NE(booted.error().message.find("32 characters"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(h.home() / "data" / "UserData.xml"));
}
