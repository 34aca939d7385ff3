#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class FakeInAppReview;
class FakeInstalledApps;
class FakeLinkOpener;
class FakeShareSheet;
class FakeWebForm;
class Object;
}  // namespace engine

namespace app {

class App;
class RecentLines;
class MonkeyWatch;

// What a random-input run found.
struct MonkeyReport {
    int eventsRun = 0;
    // The app quit (the quit popup's yes) and was started again on the same home.
    int restarts = 0;
    // Every screen that was on the stack at the end of some frame.
    std::set<std::string> screensSeen;
    std::size_t deepestStack = 0;
    std::vector<std::string> deepestStackNames;  // bottom first
    // Outside actions that adult access covered.
    int coveredOutsideActions = 0;
    // Coverage. The menu's mode buttons that were shown, and those whose mode was entered (its
    // content loaded in the gameplay screen).
    std::set<std::string> modesShown, modesEntered;
    // Every name the screen stack announced.
    std::set<std::string> screensAnnounced;
    // Controls (by path) that a child could press on the top screen, and those pressed.
    std::set<std::string> controlsShown, controlsPressed;
    // The music room's instrument tabs that were shown, and those that became the instrument.
    std::set<std::string> tabsShown, tabsChosen;
    bool chooserShown = false;   // the child chooser was on the menu
    bool chooserOpened = false;  // its list of names was opened
    int gatePasses = 0;          // challenges answered as a parent reads them
    // The settings panel's tabs that were open on the top screen.
    std::set<std::string> panelTabsOpened;
    // Screens the app was asked to open that it does not have (not built yet).
    std::set<std::string> missingScreens;
    double wallSeconds = 0;
    // Empty when the run passed.
    std::string failure;
    int failedEvent = 0;
};

// The random-input run (`kidsapp --headless --monkey EVENTS --seed S`): the real app, headless
// on the simulated clock, driven by seeded random child input (taps on what the top screen
// shows and anywhere, drags, holds, the back key, arrows, Return, digits, Tab, typed text).
// After every frame it checks that the clock advanced, that the screen stack is sound (no
// destroyed entry, no entry twice, "MainScreen" at the bottom), and that no parents' screen is
// open and no outside action (link, share, review, app launch, web form) happens unless adult
// access covers it. A wall-clock watchdog ends a run whose event does not finish, and a crash
// or sanitizer report prints the same account: the seed, the event and the last events, so
// that a rerun with that seed and that event count replays it.
//
// The recording fakes stand in for every outside service, so nothing leaves the machine. When
// the app quits, a fresh app starts on the same home and the run goes on. Without --home the
// run uses a temporary home, removed at the end, so that a rerun starts from the same state.
class Monkey {
  public:
    // How long one event may take in real time before the run counts as hung.
    static constexpr double kDefaultWatchdogSeconds = 10;
    // Events listed with a failure.
    static constexpr int kHistory = 50;

    Monkey(AppOptions options, std::ostream& out);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Called for every app after the monkey's fakes are in place and before its first stage
    // loads (tests add component types and templates here).
    std::function<void(engine::Engine&)> configureServices;
    double watchdogSeconds = kDefaultWatchdogSeconds;
    // The command line the run was started with (without the program name), so that the replay
    // line repeats every device setting; without it the line is built from the options.
    std::vector<std::string> arguments;

    // Runs `options.monkey` events; 0 when every check held, 1 on a failure (printed).
    int run();
    const MonkeyReport& report() const { return report_; }

    // The screens only an adult may reach: behind the parental gate or an adult hold.
    static bool isParentsScreen(std::string_view name);

  private:
    enum class Kind {
        TapShown,
        TapAnywhere,
        Drag,
        Hold,
        Back,
        Wait,
        Arrow,
        Submit,
        Tab,
        Digit,
        Backspace,
        Text,
        AnswerGate
    };
    struct Fakes {
        std::shared_ptr<engine::FakeLinkOpener> links;
        std::shared_ptr<engine::FakeShareSheet> share;
        std::shared_ptr<engine::FakeInAppReview> review;
        std::shared_ptr<engine::FakeInstalledApps> apps;
        std::shared_ptr<engine::FakeWebForm> webForm;
    };
    struct OutsideCounts {
        std::size_t links = 0, shares = 0, reviews = 0, appCalls = 0, posts = 0;
    };

    bool startApp();
    void stopApp();
    engine::Engine& engine();
    // One event: chosen, written down, then played frame by frame.
    void playEvent();
    Kind chooseKind();
    // A control a child can see and press, and the point that presses it.
    struct Target {
        engine::Object* object;
        engine::Vec2 point;
    };
    std::vector<Target> shownTargets();
    // The top screen's controls that answer a press and a release but are no selectable (the
    // toy phone's adult button, held 3.5 s): what a long hold is aimed at now and then.
    std::vector<Target> holdTargets();
    engine::Vec2 anywhere();
    // One frame, then every check; false when the event must stop (a failure or a quit).
    bool frame();
    bool frames(int count);
    void settle();
    void check();
    void checkStack();
    void checkOutsideActions();
    // Notes what the run reached this frame: modes, instrument tabs, the chooser.
    void noteCoverage();
    // The targets a child has not pressed yet, and on the menu the buttons of modes not yet
    // entered: the run prefers them, so that it reaches every part of the app.
    std::vector<Target> novelTargets(const std::vector<Target>& targets) const;
    std::string coverageSummary() const;
    void fail(const std::string& why);
    void note(const std::string& what);
    void printFailure();
    std::string replayCommand() const;

    int randomInt(int min, int max);  // both included
    bool chance(double p);

    AppOptions options_;
    std::ostream& out_;
    std::uint64_t seed_ = 0;
    std::mt19937_64 rng_;
    std::optional<std::filesystem::path> ownHome_;
    std::unique_ptr<RecentLines> appLines_;
    std::unique_ptr<std::ostream> appOut_;
    std::unique_ptr<App> app_;
    std::unique_ptr<MonkeyWatch> watch_;
    Fakes fakes_;
    OutsideCounts seen_;
    int event_ = 0;
    bool stackSeen_ = false;
    std::int64_t lastFrame_ = 0;
    // Announcements of the screen stack, and how many the last stack check saw.
    long announcements_ = 0;
    long checkedAnnouncements_ = 0;
    std::vector<const engine::Object*> lastStack_;
    std::vector<std::string> lastStackNames_;
    MonkeyReport report_;
};

}  // namespace app
