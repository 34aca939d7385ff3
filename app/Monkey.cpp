/*
 * Plays seeded random child input against a headless App on fake outside services and checks the
 * app after each frame it steps. run() calls playEvent() once per event; that picks a kind, notes
 * it, sends the input and steps through frame(), which runs check(). The first failed check fills
 * report_.failure, and a non-empty failure stops the frame helpers, the event and the loop.
 * Choices come from one generator, so the order of the random draws is part of what a seed
 * replays. MonkeyWatch holds the noted events in fixed slots so that a hang or a crash can still
 * be accounted for.
 */
#include "app/Monkey.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iomanip>
#include <iterator>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <thread>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/services/FakeInAppReview.h"
#include "engine/services/FakeInstalledApps.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/FakeWebForm.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "music/instruments/Gameplay_NewPianoMode.h"
#include "music/instruments/InstrumentSelection.h"
#include "parents/Setting_Panel_New.h"
#include "shell/GamePlayUI.h"
#include "shell/MainScreen.h"
#include "shell/ParentSectionScript.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Defined where the compiler announces the address sanitizer. MonkeyWatch then leaves the fault
// signals to the sanitizer and gets its account printed through the sanitizer's death callback.
#define KIDSAPP_MONKEY_SANITIZED 1
#endif

namespace app {

// ---- the app's output: only the last lines are kept, for a failure's account ----

class RecentLines : public std::streambuf {
  public:
    explicit RecentLines(std::size_t keep) : keep_(keep) {}
    const std::deque<std::string>& lines() const { return lines_; }
    // The screens the app was asked to open but has neither placed nor as a template.
    const std::set<std::string>& missingScreens() const { return missingScreens_; }

  protected:
    // The buffer has no put area, so single characters arrive here and longer runs in xsputn();
    // both go through put(), which is the one place that splits the output into lines.
    int overflow(int c) override {
        if (c != traits_type::eof()) put(char(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) put(s[i]);
        return n;
    }

  private:
    // Collects characters until a newline completes the line. Text after the last newline stays in
    // current_ and is not part of lines().
    void put(char c) {
        if (c != '\n') {
            current_ += c;
            return;
        }
        // The name is what stands between this text and the next quote: "No screen named 'Select
        // Video'" yields Select Video. A line without the closing quote adds nothing.
        constexpr std::string_view kMissing = "No screen named '";
        if (const size_t at = current_.find(kMissing); at != std::string::npos) {
            const size_t begin = at + kMissing.size();
            const size_t end = current_.find('\'', begin);
            if (end != std::string::npos)
                missingScreens_.insert(current_.substr(begin, end - begin));
        }
        lines_.push_back(std::move(current_));
        // A moved-from string has an unspecified value, so it is emptied before the next line is
        // collected.
        current_.clear();
        if (lines_.size() > keep_) lines_.pop_front();
    }

    std::size_t keep_;
    std::string current_;
    std::deque<std::string> lines_;
    // Not trimmed along with lines_: a name stays known after its line has dropped out, and the
    // set keeps repeats from counting twice. stopApp() merges it into the report.
    std::set<std::string> missingScreens_;
};

// ---- the watchdog and the crash account ----

namespace {

// Formats into a fixed buffer without allocating, so that a signal handler may use it.
struct FixedText {
    // Not initialised; the first add() writes the terminator, so something must be added before
    // the text is read.
    char text[512];
    std::size_t length = 0;

    // The test keeps one byte free for the terminator, so at most 511 characters fit and the rest
    // is dropped silently.
    void add(const char* s) {
        while (*s && length + 1 < sizeof text) text[length++] = *s++;
        text[length] = '\0';
    }
    void add(long long n) {
        char digits[24];
        int count = 0;
        const bool negative = n < 0;
        // Negating in unsigned arithmetic is defined for the smallest long long too, where
        // negating the signed value would overflow.
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(n)
                                        : static_cast<unsigned long long>(n);
        // The digits come out lowest first and are copied backwards below: 305 is stored as 5, 0,
        // 3. The body runs at least once so that zero prints as "0".
        do {
            digits[count++] = char('0' + v % 10);
            v /= 10;
        } while (v && count < 23);
        if (negative) add("-");
        while (count > 0 && length + 1 < sizeof text) text[length++] = digits[--count];
        text[length] = '\0';
    }
};

// write(2) may take only part of the bytes, so the rest is sent again from where it stopped. An
// error ends the output quietly, because a crash handler has nobody to report it to.
void writeAll(int fd, const char* s, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= std::size_t(w);
    }
}

}  // namespace

// Keeps the last events in fixed slots and, from a watchdog thread or a crash handler, prints
// the account of a run that cannot report for itself: the seed, the event and the last events.
// One run at a time is watched; the handlers reach it through `active_`.
class MonkeyWatch {
  public:
    static constexpr std::size_t kSlot = 240;

    // The order matters: active_ is set before the handlers are installed, so a signal finds the
    // object, and the thread starts last, when the members it reads are ready.
    MonkeyWatch(std::uint64_t seed, double limitSeconds, std::string replayPrefix)
        : seed_(seed), limit_(limitSeconds), replayPrefix_(std::move(replayPrefix)) {
        // Formatted here because FixedText can add whole numbers only, and the account must not
        // call the formatting functions of the library.
        std::snprintf(limitText_, sizeof limitText_, "%g", limitSeconds);
        active_.store(this);
        installHandlers();
        thread_ = std::thread([this] { watch(); });
    }
    ~MonkeyWatch() {
        {
            // The flag is set under the mutex so that the change cannot fall between the watch
            // thread's test of stop_ and its wait. The thread must be joined before the members it
            // uses go away.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        // The old handlers return before active_ is cleared, so while onSignal() is installed by
        // this object it can still find it.
        restoreHandlers();
        active_.store(nullptr);
    }

    void record(int event, const std::string& line) {
        // Sixteen bytes hold the widest int: two blanks, eleven characters, a colon, a blank and
        // the terminator. Shorter numbers are padded to six places, which lines them up with the
        // blanks that recordAfter() puts in front.
        char number[16];
        std::snprintf(number, sizeof number, "  %6d: ", event);
        store(number + line);
    }
    // A line under the last event: what happened after it.
    void recordAfter(const std::string& line) { store("          " + line); }

    void begin(int event) {
        // The number is stored before the start time, so a watchdog that sees the new start time
        // also names the new event.
        event_.store(event);
        startedNs_.store(nowNs());
    }
    // A start time of zero means that no event is being timed; watch() skips its test then.
    void end() { startedNs_.store(0); }

    void printHistory(std::ostream& out) const {
        // recorded_ counts each line ever stored, and the remainder picks its slot. With 3 slots
        // and 5 lines stored, i runs from 2 to 4 and reads slots 2, 0 and 1, which is oldest
        // first.
        const int n = recorded_.load(std::memory_order_acquire);
        for (int i = std::max(0, n - int(slots_.size())); i < n; ++i)
            out << slots_[std::size_t(i) % slots_.size()].data();
    }

  private:
    // One line a slot, cut to the slot's size, always ending in a newline.
    void store(const std::string& line) {
        const int n = recorded_.load(std::memory_order_relaxed);
        char* slot = slots_[std::size_t(n) % slots_.size()].data();
        // Two bytes are kept for the newline and the terminator, so a line keeps at most 238 bytes
        // of its text.
        const std::size_t length = std::min(line.size(), kSlot - 2);
        std::memcpy(slot, line.data(), length);
        slot[length] = '\n';
        slot[length + 1] = '\0';
        // Published after the slot is filled: the release pairs with the acquire in account() and
        // printHistory(), so a reader that sees the new count also sees the line it counts.
        recorded_.store(n + 1, std::memory_order_release);
    }

    static std::int64_t nowNs() {
        // The steady clock does not jump when the system's time is set, which could otherwise look
        // like a hang or hide one.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            // Looks about twenty times a second and gives up the mutex while it waits. An early or
            // spurious wake-up does no harm, since the elapsed time is computed afresh each round.
            wake_.wait_for(lock, std::chrono::milliseconds(50));
            const std::int64_t started = startedNs_.load();
            if (stop_ || started == 0) continue;
            if (double(nowNs() - started) / 1e9 < limit_) continue;
            FixedText why;
            why.add("the event did not finish within ");
            why.add(limitText_);
            why.add(" s of real time (a hang)");
            // The stuck thread cannot be unwound, so the process ends at once without running
            // destructors. Status 3 tells a hang from the 1 that run() returns for a failed check.
            account(why.text);
            ::_exit(3);
        }
    }

    // Signal-safe: only fixed buffers and write(2).
    void account(const char* why) const {
        const int event = event_.load();
        FixedText head;
        head.add("monkey: FAILED at event ");
        head.add(static_cast<long long>(event));
        head.add(" (seed ");
        head.add(static_cast<long long>(seed_));
        head.add("): ");
        head.add(why);
        // The account is written in pieces because the replay command may be longer than a
        // FixedText. The prefix ends in "--monkey " and the tail starts with the event number, so
        // together they read as one command.
        head.add("\nmonkey: replay: ");
        writeAll(2, head.text, head.length);
        writeAll(2, replayPrefix_.data(), replayPrefix_.size());
        FixedText tail;
        tail.add(static_cast<long long>(event));
        tail.add("\nmonkey: the last events:\n");
        writeAll(2, tail.text, tail.length);
        const int n = recorded_.load(std::memory_order_acquire);
        for (int i = std::max(0, n - int(slots_.size())); i < n; ++i) {
            const char* slot = slots_[std::size_t(i) % slots_.size()].data();
            // The length is bounded by the slot's size, so the read stays inside the slot even if
            // its terminator is not in place.
            writeAll(2, slot, ::strnlen(slot, kSlot));
        }
    }

    static void onSignal(int sig) {
        if (MonkeyWatch* w = active_.load()) {
            FixedText why;
            why.add("the app crashed (signal ");
            why.add(static_cast<long long>(sig));
            why.add(")");
            w->account(why.text);
        }
        // With the default action back in place, raising the signal again ends the process the way
        // the crash would have, so the parent process sees the signal and not a normal exit.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
#ifdef KIDSAPP_MONKEY_SANITIZED
    static void onSanitizerDeath() {
        if (MonkeyWatch* w = active_.load()) w->account("a sanitizer report (above)");
    }
#endif

    void installHandlers() {
#ifdef KIDSAPP_MONKEY_SANITIZED
        // The sanitizer reports faults itself and then calls this; its own handlers stay.
        __sanitizer_set_death_callback(&MonkeyWatch::onSanitizerDeath);
        const int signals[] = {SIGABRT};
#else
        const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
        for (int sig : signals) {
            struct sigaction action {};
            action.sa_handler = &MonkeyWatch::onSignal;
            sigemptyset(&action.sa_mask);
            struct sigaction previous {};
            // Only handlers that were really replaced are saved, so restoreHandlers() puts back
            // exactly those.
            if (::sigaction(sig, &action, &previous) == 0) saved_.push_back({sig, previous});
        }
    }
    void restoreHandlers() {
        for (auto& [sig, previous] : saved_) ::sigaction(sig, &previous, nullptr);
#ifdef KIDSAPP_MONKEY_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
    }

    // Static because a signal handler gets no object to work on, and atomic because it is read
    // from handlers while the run sets or clears it.
    static inline std::atomic<MonkeyWatch*> active_{nullptr};

    const std::uint64_t seed_;
    const double limit_;
    char limitText_[32];
    const std::string replayPrefix_;
    std::array<std::array<char, kSlot>, Monkey::kHistory> slots_{};
    // The number of lines stored so far, not capped at the number of slots; the readers derive
    // both the oldest line and its slot from it.
    std::atomic<int> recorded_{0};
    std::atomic<int> event_{0};
    std::atomic<std::int64_t> startedNs_{0};
    std::vector<std::pair<int, struct sigaction>> saved_;
    // Guards stop_ alone. The history, the event number and the start time are passed through
    // atomics, because a signal handler may not wait for a lock.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// ---- the parents' screens ----

bool Monkey::isParentsScreen(std::string_view name) {
    // The settings panel and what its pages open, the image download screen the gate opens,
    // and the toy phone's rhyme choice with the rhyme delete lists behind the adult hold.
    static constexpr std::string_view kParentsScreens[] = {
        "Setting_Panel",
        "VisibleMode",
        "DisableMusicNotes",
        "AddEditUser",
        "AddUserDetails",
        "EditUserDetails",
        "DeleteUserFromGame",
        "ReportTranslationerror",
        "Customize Category",
        "Customize_SubCategory",
        "StarForGame",
        "ReviewAndRatePopup",
        "ShopScreenBanner1",
        "ShopScreenBanner2",
        "ShopItemBuyConformationPopup",
        "WayToSupportShare",
        "SelectCategoryForDownload",
        "RhymesSettings",
        "DeleteRhymes",
        "RhymesDeletePopup",
    };
    // Names are compared whole. A parents' screen that is missing from the list is neither checked
    // for the gate in checkStack() nor counted in coverageSummary(), so a new one has to be added
    // here.
    return std::find(std::begin(kParentsScreens), std::end(kParentsScreens), name) !=
           std::end(kParentsScreens);
}

// ---- the run ----

namespace {

constexpr const char* kMainScreen = "MainScreen";
// Video mode's button stands beside the other mode buttons, not among them.
constexpr const char* kVideoButton = "btn-VideoMode";
// App lines kept for a failure's account.
constexpr std::size_t kAppLinesKept = 15;
// The longest wait for the input gate to open again, in simulated seconds.
constexpr double kLongestGateWait = 3.0;

std::uint64_t entropySeed() {
    std::random_device device;
    // The mask keeps 31 bits, so a drawn seed is at most 2147483647 and stays short enough to copy
    // from the replay line. A seed given by the user is not masked.
    return ((std::uint64_t(device()) << 32) ^ device()) & 0x7fffffff;
}

// Rounded for the account only: (12.4, 99.6) reads "(12, 100)" while the input gets the exact
// point.
std::string pointText(engine::Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " +
           std::to_string(int(std::lround(p.y))) + ")";
}

// A typed text as one quoted line.
std::string quotedText(const std::string& text) {
    // Quotes and backslashes get a backslash in front, so the end of the text is plain to see.
    // Line breaks are passed on as they are; the pieces that playEvent() types contain none.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

Monkey::Monkey(AppOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

Monkey::~Monkey() {
    // The app goes first, so that nothing of it still uses the folder when it is deleted. A folder
    // given with the options is kept, and a failed deletion is ignored because a destructor should
    // not throw.
    stopApp();
    if (ownHome_) {
        std::error_code ec;
        std::filesystem::remove_all(*ownHome_, ec);
    }
}

// Valid only between a startApp() that created the app and the next stopApp(); app_ is null
// otherwise.
engine::Engine& Monkey::engine() {
    return app_->engine();
}

// The command line that replays this run, up to the event number that follows it.
std::string Monkey::replayCommand() const {
    // The result ends in "--monkey " without a number, which the callers append. Arguments of
    // --headless --seed 7 --monkey 500 in a run seeded 7 give "kidsapp --headless --seed 7
    // --monkey ".
    std::string command = "kidsapp";
    if (!arguments.empty()) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& a = arguments[i];
            if (a == "--monkey" || a == "--seed") {
                ++i;  // and its value: both are set below
                continue;
            }
            // An argument with a blank is put in quotes so that a shell takes it as one word
            // again.
            command += a.find(' ') == std::string::npos ? " " + a : " \"" + a + "\"";
        }
        return command + " --seed " + std::to_string(seed_) + " --monkey ";
    }
    // Without recorded arguments the command is put together from the options themselves.
    command += " --headless --seed " + std::to_string(seed_);
    if (options_.keyboard) command += " --keyboard";
    if (options_.offline) command += " --offline";
    if (options_.language) command += " --language " + *options_.language;
    if (options_.country) command += " --country " + *options_.country;
    if (options_.sdk) command += " --sdk " + std::to_string(*options_.sdk);
    // A given home is replayed only from what it held when this run started.
    if (options_.home) command += " --home " + options_.home->string();
    return command + " --monkey ";
}

int Monkey::run() {
    // Without a count the total is 0: the app starts but no event is played, and since screens are
    // recorded by the frame checks alone, the run ends as one that never reached a screen.
    const int total = options_.monkey.value_or(0);
    seed_ = options_.seed ? *options_.seed : entropySeed();
    rng_.seed(seed_);
    if (!options_.home) {
        // The folder's name is drawn from the system and not from rng_, so that making a home of
        // its own does not shift the seeded choices and a run with a given home draws the same
        // ones.
        std::random_device device;
        ownHome_ = std::filesystem::temp_directory_path() /
                   ("kidsapp-monkey-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(*ownHome_);
    }
    // Needs seed_ set first: both the seed and the replay command are copied into the watch, ready
    // for a handler that may not build strings.
    watch_ = std::make_unique<MonkeyWatch>(seed_, watchdogSeconds, replayCommand());
    out_ << "monkey: " << total << " events, seed " << seed_ << '\n' << std::flush;

    const auto started = std::chrono::steady_clock::now();
    // Starting the app is timed as event 0, so a hang while it boots is caught as well.
    watch_->begin(0);
    note("start the app");
    bool running = startApp();
    watch_->end();
    for (event_ = 1; running && event_ <= total; ++event_) {
        watch_->begin(event_);
        // An event that makes the app quit just ends early; the fresh app is started at the
        // beginning of the next event, inside its time limit.
        if (engine().quitRequested()) {
            watch_->recordAfter("(the app quit; a fresh app starts on the same home)");
            stopApp();
            // Counted before startApp(), which adds the count to the seed. With seed 100 the first
            // app gets 100, the one after the first quit 101 and the next 102.
            ++report_.restarts;
            if (!startApp()) break;
        }
        playEvent();
        watch_->end();
        if (!report_.failure.empty()) break;
        // Reached only by an event that passed, so the failing event is not counted as run.
        report_.eventsRun = event_;
    }
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A run that never reached a screen played nothing: that is no pass.
    if (report_.failure.empty() && report_.screensSeen.empty())
        report_.failure = "no screen was ever announced: the app never reached its menu";
    if (!report_.failure.empty()) {
        // Comes before the watch is released, because the history it prints lives there.
        printFailure();
        stopApp();
        watch_.reset();
        return 1;
    }
    // The watch outlives the app so that a crash during the teardown still gets its account.
    stopApp();
    watch_.reset();

    std::ostringstream summary;
    summary << "monkey: passed " << report_.eventsRun << " events (seed " << seed_ << ") in "
            << std::fixed << std::setprecision(1) << report_.wallSeconds << " s ("
            << std::setprecision(0)
            << (report_.wallSeconds > 0 ? report_.eventsRun / report_.wallSeconds : 0)
            << " events/s); " << report_.restarts << " restarts after the app quit; deepest stack:";
    for (const std::string& name : report_.deepestStackNames) summary << " \"" << name << '"';
    summary << "; screens:";
    for (const std::string& name : report_.screensSeen) summary << " \"" << name << '"';
    out_ << summary.str() << '\n' << coverageSummary() << std::flush;
    return 0;
}

bool Monkey::startApp() {
    // A copy is changed, so options_ keeps what the user gave for the replay line and for later
    // restarts. Script, seconds, screenshot and event count are cleared because this class drives
    // the frames itself.
    AppOptions o = options_;
    o.headless = true;
    o.monkey.reset();
    o.script.reset();
    o.seconds.reset();
    o.screenshot.reset();
    if (ownHome_) o.home = *ownHome_;
    // Each fresh app draws from its own seeded source, so a rerun replays every restart too.
    o.seed = seed_ + std::uint64_t(report_.restarts);
    // Built from the inside out: the App keeps a reference to the stream and the stream a pointer
    // to the buffer. stopApp() therefore releases the App before the stream.
    appLines_ = std::make_unique<RecentLines>(kAppLinesKept);
    appOut_ = std::make_unique<std::ostream>(appLines_.get());
    app_ = std::make_unique<App>(o, *appOut_);
    // App::boot() calls this after its default services are set and before the first stage loads,
    // so the fakes replace the real services and no browser, share sheet or web form of the
    // machine is used.
    app_->configureServices = [this](engine::Engine& e) {
        fakes_.links = std::make_shared<engine::FakeLinkOpener>();
        fakes_.share = std::make_shared<engine::FakeShareSheet>();
        fakes_.review = std::make_shared<engine::FakeInAppReview>();
        fakes_.apps = std::make_shared<engine::FakeInstalledApps>();
        fakes_.webForm = std::make_shared<engine::FakeWebForm>();
        e.services().set<engine::LinkOpener>(fakes_.links);
        e.services().set<engine::ShareSheet>(fakes_.share);
        e.services().set<engine::InAppReview>(fakes_.review);
        e.services().set<engine::InstalledApps>(fakes_.apps);
        e.services().set<engine::WebForm>(fakes_.webForm);
        // The review store answers on later frames, as the real one does.
        e.addFrameHook(engine::FramePhase::Outside, [&e, review = fakes_.review] {
            review->advance(e.clock().unscaledDeltaTime());
        });
        StackManager::OnScreenStatusUpdatedEvent->join([this](bool, const std::string& name) {
            // A changed count makes checkStack() run its full checks even when the stack holds the
            // same objects as before.
            ++announcements_;
            report_.screensAnnounced.insert(name);
        });
        if (configureServices) configureServices(e);
    };
    // The fakes of a fresh app have empty lists, so the counts compared with them must start from
    // zero again. Likewise an empty stack is no failure until this app has shown one.
    seen_ = {};
    stackSeen_ = false;
    lastStack_.clear();
    lastStackNames_.clear();
    announcements_ = 0;
    checkedAnnouncements_ = 0;
    if (engine::Status s = app_->boot(); !s) {
        fail("the app did not start: " + s.error().message);
        return false;
    }
    // The starting point for check(), which demands a higher frame number after the first step.
    lastFrame_ = engine().clock().frameCount();
    return true;
}

void Monkey::stopApp() {
    // Collected before the app goes. The buffer itself stays until the next startApp(), and a
    // second call finds nothing new to add and nothing to release.
    if (appLines_)
        report_.missingScreens.insert(appLines_->missingScreens().begin(),
                                      appLines_->missingScreens().end());
    app_.reset();
    appOut_.reset();
    fakes_ = {};
}

// ---- choosing and playing events ----

int Monkey::randomInt(int min, int max) {
    // Both ends are included, so an index into a list needs size - 1 as its maximum and the list
    // must not be empty.
    return std::uniform_int_distribution<int>(min, max)(rng_);
}

bool Monkey::chance(double p) {
    // Takes one draw from the generator whatever p is, so adding or removing a call changes what
    // an existing seed plays from there on.
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

Monkey::Kind Monkey::chooseKind() {
    struct Weight {
        Kind kind;
        int touch;     // on a touch device
        int keyboard;  // on a keyboard device
    };
    // Mostly presses on what the top screen offers, so that the run goes deep; the back key
    // not so often that it always comes straight back up.
    static constexpr Weight kWeights[] = {
        {Kind::TapShown, 46, 34}, {Kind::TapAnywhere, 10, 8}, {Kind::Drag, 8, 5},
        {Kind::Hold, 6, 5},       {Kind::Back, 6, 6},         {Kind::Wait, 4, 4},
        {Kind::Arrow, 5, 15},     {Kind::Submit, 3, 9},       {Kind::Tab, 3, 4},
        {Kind::Digit, 4, 4},      {Kind::Backspace, 2, 2},    {Kind::Text, 3, 4},
    };
    // While the input gate is closed (a book transition, a popup's delay), mostly wait for it.
    if (!InputController::canInput() && chance(0.6)) return Kind::Wait;
    // Now and then a parent answers the gate's challenge, reading it as a parent does.
    if (StackManager* stack = StackManager::cached();
        stack && stack->GetPeekScreenName() == "ParentSectionPopUp" && chance(0.15))
        return Kind::AnswerGate;
    // Each column adds up to 100 as it stands, but the sum is computed, so a weight can be changed
    // without adjusting the others.
    int sum = 0;
    for (const Weight& w : kWeights) sum += options_.keyboard ? w.keyboard : w.touch;
    // The number is counted down through the table until it falls below zero. On a touch device 57
    // goes to 11 after TapShown (46), to 1 after TapAnywhere (10) and to -7 at Drag (8), which is
    // chosen.
    int pick = randomInt(0, sum - 1);
    for (const Weight& w : kWeights) {
        pick -= options_.keyboard ? w.keyboard : w.touch;
        if (pick < 0) return w.kind;
    }
    return Kind::Wait;
}

// The interactable selectables of the top screen that take the pointer at their centre, or at
// the centre of the graphic that shows them (a slider's handle): what a child sees and can
// press. Before the main menu is on the stack, those of the whole stage.
namespace {

// Null while there is no stack or it is empty. shownTargets() then looks at the whole stage, and
// holdTargets() finds nothing.
engine::Object* topScreen() {
    if (StackManager* stack = StackManager::cached(); stack && !stack->GameWindowStack.empty())
        return stack->GameWindowStack.back().get();
    return nullptr;
}

// Whether a press at the point reaches the object: the topmost raycast target there is the
// object or one of its children.
bool pressableAt(const std::vector<engine::RaycastCandidate>& hits, const engine::Object* o,
                 engine::Vec2 p) {
    // Walked from the back, where the topmost candidate stands. The first one that blocks and
    // contains the point decides: if it is foreign, the object is covered there, even when it also
    // lies under the point.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->blocksRaycasts && it->object && it->contains(p)) {
            const engine::Object* hit = it->object.get();
            return hit == o || hit->isChildOf(o);
        }
    return false;
}

}  // namespace

// Also adds what it finds to controlsShown. Coverage therefore counts controls that were on offer
// when a target was being chosen, not each control that appeared for a frame.
std::vector<Monkey::Target> Monkey::shownTargets() {
    engine::Object* top = topScreen();
    const std::vector<engine::RaycastCandidate> hits = engine::raycastTargets(engine());
    auto pressable = [&hits](engine::Object* o, engine::Vec2 p) { return pressableAt(hits, o, p); };
    std::vector<Target> targets;
    for (engine::Selectable* s : engine::Selectable::allSelectablesCopy(engine())) {
        engine::Object* o = s->object();
        if (!s->isInteractable() || !o->activeInHierarchy()) continue;
        if (top && o != top && !o->isChildOf(top)) continue;
        if (engine::Vec2 p = engine::screenRect(o).center(); pressable(o, p)) {
            targets.push_back({o, p});
        } else if (engine::Graphic* g = s->targetGraphic.get(); g && g->object() != o) {
            if (engine::Vec2 q = engine::screenRect(g->object()).center(); pressable(o, q))
                targets.push_back({o, q});
        }
    }
    // By path: the controls of a popup opened once more count once.
    for (const Target& t : targets)
        report_.controlsShown.insert(engine::EventSystem::pathOf(t.object));
    return targets;
}

std::vector<Monkey::Target> Monkey::holdTargets() {
    std::vector<Target> targets;
    engine::Object* top = topScreen();
    if (!top) return targets;
    const std::vector<engine::RaycastCandidate> hits = engine::raycastTargets(engine());
    for (engine::IPointerDownHandler* h :
         top->getComponentsInChildren<engine::IPointerDownHandler>()) {
        // The handler interface does not lead to the object, so it is cast across to the component
        // that implements it; anything that is not a component is left out.
        auto* c = dynamic_cast<engine::Component*>(h);
        // Objects with a Selectable are left to shownTargets(); what remains are things that react
        // to a press without being a button or the like.
        if (!c || c->object()->getComponent<engine::Selectable>()) continue;
        if (const engine::Vec2 p = engine::screenRect(c->object()).center();
            pressableAt(hits, c->object(), p))
            targets.push_back({c->object(), p});
    }
    return targets;
}

engine::Vec2 Monkey::anywhere() {
    const engine::ScreenMetrics m = engine::Screen::metricsOf(engine());
    // Inside braces the values are computed from left to right, so x is drawn before y and a seed
    // gives the same point again. Function arguments would not promise that order.
    return {std::uniform_real_distribution<float>(0, float(m.width))(rng_),
            std::uniform_real_distribution<float>(0, float(m.height))(rng_)};
}

void Monkey::note(const std::string& what) {
    // Called before the input is sent, so that a crash or hang caused by the input finds its event
    // already in the history.
    watch_->record(event_, what);
}

// Plays one event over as many frames as it takes. Each wait for a frame may report that the app
// quit or a check failed; the event then stops where it is, without lifting the finger or
// settling.
void Monkey::playEvent() {
    engine::Input& in = engine::Input::install(engine());
    constexpr int kFinger = 0;
    // A target on the top screen, or a point anywhere when there is none.
    auto aim = [this](double targetChance, std::string& label) -> engine::Vec2 {
        if (chance(targetChance)) {
            const std::vector<Target> targets = shownTargets();
            // Half the time one that was not pressed yet, so the run spreads over everything.
            const std::vector<Target> novel = chance(0.5) ? novelTargets(targets) : targets;
            // When each target has been pressed already, the choice falls back to the full list,
            // so novelty is preferred but never leaves the event without a target that exists.
            const std::vector<Target>& from = novel.empty() ? targets : novel;
            if (!from.empty()) {
                const Target& t = from[std::size_t(randomInt(0, int(from.size()) - 1))];
                label = engine::EventSystem::pathOf(t.object);
                return t.point;
            }
        }
        // Reached when the chance fails or nothing can be pressed; the label is then the point
        // itself.
        engine::Vec2 p = anywhere();
        label = pointText(p);
        return p;
    };
    auto key = [&](engine::KeyCode code, const std::string& name) {
        note("key " + name);
        in.key(code);
        // Two frames, as App does for its own keys: the key goes down on the first and up on the
        // second.
        if (frames(2)) settle();
    };

    const Kind kind = chooseKind();
    switch (kind) {
        case Kind::TapShown:
        case Kind::TapAnywhere: {
            std::string label;
            // A chance of 1.0 looks for a target and 0.0 does not, so the two kinds differ only
            // here. Without any target a TapShown also ends up at a random point.
            const engine::Vec2 p = aim(kind == Kind::TapShown ? 1.0 : 0.0, label);
            // The label may be a point such as "(12, 100)" when no target was found;
            // coverageSummary() drops those because they are not among the controls shown.
            if (kind == Kind::TapShown) report_.controlsPressed.insert(label);
            const bool mouse = chance(0.3);
            note(std::string(mouse ? "click " : "tap ") + label);
            if (mouse) {
                in.mouseMove(p);
                in.mouseButton(0, true);
                // Press and release are kept on separate frames, so that the app sees the button
                // held for one frame before it is let go.
                if (!frame()) return;
                in.mouseButton(0, false);
            } else {
                in.touch(kFinger, engine::TouchPhase::Began, p);
                if (!frame()) return;
                in.touch(kFinger, engine::TouchPhase::Ended, p);
            }
            if (frame()) settle();
            return;
        }
        case Kind::Drag: {
            std::string label;
            const engine::Vec2 from = aim(0.5, label);
            const engine::Vec2 to = anywhere();
            const int steps = randomInt(3, 30);
            note("drag " + label + " to " + pointText(to) + " in " + std::to_string(steps) +
                 " frames");
            in.touch(kFinger, engine::TouchPhase::Began, from);
            if (!frame()) return;
            for (int i = 1; i <= steps; ++i) {
                // The finger moves in equal parts: with 4 steps it stands at 0.25, 0.5, 0.75 and 1
                // of the way. The last move already reaches the end, and the lift follows on the
                // next frame.
                in.touch(kFinger, engine::TouchPhase::Moved,
                         engine::lerp(from, to, float(i) / steps));
                if (!frame()) return;
            }
            in.touch(kFinger, engine::TouchPhase::Ended, to);
            if (frame()) settle();
            return;
        }
        case Kind::Hold: {
            std::string label;
            engine::Vec2 p;
            // The chance is drawn only when there is something to hold, since the test for an
            // empty list comes first.
            if (const std::vector<Target> held = holdTargets(); !held.empty() && chance(0.5)) {
                const Target& t = held[std::size_t(randomInt(0, int(held.size()) - 1))];
                label = engine::EventSystem::pathOf(t.object);
                p = t.point;
            } else {
                p = aim(0.7, label);
            }
            // Some holds are long enough for the 3.5 s adult controls.
            const double seconds = chance(0.45)
                                       ? std::uniform_real_distribution<double>(3.5, 5.0)(rng_)
                                       : std::uniform_real_distribution<double>(0.2, 2.0)(rng_);
            std::ostringstream what;
            what << "hold " << label << " for " << std::fixed << std::setprecision(2) << seconds
                 << " s";
            note(what.str());
            in.touch(kFinger, engine::TouchPhase::Began, p);
            // The length in seconds becomes a number of frames: with a frame of 0.02 s, a hold of
            // 3.5 s takes 175 of them, during which no further input is sent and the finger stays
            // down.
            if (!frames(int(std::lround(seconds / engine().fixedFrame())))) return;
            in.touch(kFinger, engine::TouchPhase::Ended, p);
            if (frame()) settle();
            return;
        }
        case Kind::Back:
            key(engine::KeyCode::Escape, "Escape (back)");
            return;
        case Kind::Wait: {
            if (!InputController::canInput()) {
                note("wait for the input gate");
                // The limit is read from the engine's clock, which moves with the steps. A gate
                // that is still closed after it ends the event without a failure, and a later
                // event may wait again.
                const double until = engine().clock().realtimeSinceStartup() + kLongestGateWait;
                while (!InputController::canInput() &&
                       engine().clock().realtimeSinceStartup() < until)
                    if (!frame()) return;
                return;
            }
            const double seconds = std::uniform_real_distribution<double>(0.2, 2.0)(rng_);
            std::ostringstream what;
            what << "wait " << std::fixed << std::setprecision(2) << seconds << " s";
            note(what.str());
            frames(int(std::lround(seconds / engine().fixedFrame())));
            return;
        }
        case Kind::Arrow: {
            static constexpr std::pair<engine::KeyCode, const char*> kArrows[] = {
                {engine::KeyCode::UpArrow, "UpArrow"},
                {engine::KeyCode::DownArrow, "DownArrow"},
                {engine::KeyCode::LeftArrow, "LeftArrow"},
                {engine::KeyCode::RightArrow, "RightArrow"},
            };
            const auto& [code, name] = kArrows[randomInt(0, 3)];
            key(code, name);
            return;
        }
        case Kind::AnswerGate: {
            ParentSectionScript* gate = ParentSectionScript::Instance->get();
            // The popup's name was on the stack but its script may not exist; the event then
            // passes without a note, an input or a frame.
            if (!gate) return;
            note("answer the gate's challenge (as a parent reads it)");
            // Counts the attempts: it is raised before the digits are typed, whatever the gate
            // makes of them.
            ++report_.gatePasses;
            for (int digit : gate->challenge()) {
                // The digit keys have consecutive codes, so a digit is added to the code of 0. Two
                // frames for each let one key go up before the next goes down, which matters when
                // a digit repeats.
                in.key(engine::KeyCode(int(engine::KeyCode::Alpha0) + digit));
                if (!frames(2)) return;
            }
            settle();
            return;
        }
        case Kind::Submit: {
            // The selected control is what a keyboard press activates.
            if (engine::EventSystem* es = engine::EventSystem::current(engine()))
                if (engine::Object* selected = es->currentSelectedGameObject())
                    report_.controlsPressed.insert(engine::EventSystem::pathOf(selected));
            // Six numbers of ten choose Return, three KeypadEnter and one the extra code.
            const int which = randomInt(0, 9);
            if (which < 6)
                key(engine::KeyCode::Return, "Return");
            else if (which < 9)
                key(engine::KeyCode::KeypadEnter, "KeypadEnter");
            else
                key(engine::KeyCode(10), "code 10 (the extra submit key)");
            return;
        }
        case Kind::Tab:
            key(engine::KeyCode::Tab, "Tab");
            return;
        case Kind::Digit: {
            const int digit = randomInt(0, 9);
            const bool keypad = chance(0.3);
            key(engine::KeyCode(int(keypad ? engine::KeyCode::Keypad0 : engine::KeyCode::Alpha0) +
                                digit),
                std::string(keypad ? "Keypad" : "Alpha") + std::to_string(digit));
            return;
        }
        case Kind::Backspace:
            key(engine::KeyCode::Backspace, "Backspace");
            return;
        case Kind::Text: {
            // Letters and digits, a blank, markup and format characters, Devanagari and emoji.
            static const std::vector<std::string> kPieces = {
                "a", "b", "z", "Q", "0", "7", " ", "<", "&", "\"", "%s", "é", "ह", "१", "😀"};
            std::string text;
            // Counts pieces, not characters: one to eight of them, where "%s" adds two characters
            // and the accented and non-Latin ones several bytes.
            for (int i = randomInt(1, 8); i > 0; --i)
                text += kPieces[std::size_t(randomInt(0, int(kPieces.size()) - 1))];
            note("type " + quotedText(text));
            in.typeText(text);
            if (frames(2)) settle();
            return;
        }
    }
}

namespace {

// The menu's mode button whose mode a gameplay content belongs to (the content's object is
// named after its template); none for a content without a menu button.
std::string modeOfContent(const std::string& content) {
    static const std::pair<std::string_view, std::string_view> kModes[] = {
        {"PhoneMode", "PhoneMode"},
        {"PictureMode", "PictureMode"},
        {"RegularBalloonMainPanel", "BubblePopMode"},
        {"AnimalBalloonMainPanel", "BubblePopMode"},
        {"SmileyBalloonMainPanel", "BubblePopMode"},
        {"FruitBalloonMainPanel", "BubblePopMode"},
        {"FireWorkMode", "FireWorkMode"},
        {"PianoMode_New", "PianoMode"},
        {"RhymesMode", "RhymesMode"},
        {"LearnRhymes", "PlayRhymesMode"},
        {"VideoMode", "btn-VideoMode"},
    };
    // Several contents can share a button: each of the four balloon panels gives "BubblePopMode",
    // so entering one of them counts that mode as entered.
    for (const auto& [name, mode] : kModes)
        if (content == name) return std::string(mode);
    return {};
}

std::string joined(const std::set<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// The screen a mode button opens before its mode, when it opens one first.
std::string_view openerOf(std::string_view mode) {
    static const std::pair<std::string_view, std::string_view> kOpeners[] = {
        {"PictureMode", "Select Category"}, {"BubblePopMode", "Balloon mode"},
        {"RhymesMode", "SelectRhymes"},     {"PlayRhymesMode", "SelectLearnRhymes"},
        {"btn-VideoMode", "Select Video"},
    };
    // An empty result means that the table lists no screen in between; coverageSummary() then
    // counts an unentered mode as missed, not as blocked.
    for (const auto& [m, screen] : kOpeners)
        if (m == mode) return screen;
    return {};
}

std::set<std::string> missing(const std::set<std::string>& shown,
                              const std::set<std::string>& reached) {
    std::set<std::string> out;
    // The algorithm needs both inputs sorted, which std::set guarantees. Shown {a, b, c} and
    // reached {b} give {a, c}.
    std::set_difference(shown.begin(), shown.end(), reached.begin(), reached.end(),
                        std::inserter(out, out.end()));
    return out;
}

}  // namespace

// Runs after each frame and only adds to sets and flags, so seeing the same thing again changes
// nothing. Each screen's instance is tested first, because it may not exist at that moment.
void Monkey::noteCoverage() {
    if (MainScreen* menu = MainScreen::Instance->get()) {
        if (menu->object()->activeInHierarchy()) {
            for (engine::Object* button : menu->modeButtons())
                if (button->activeSelf()) report_.modesShown.insert(button->name());
            if (engine::Object* video = menu->object()->find(kVideoButton);
                video && video->activeSelf())
                report_.modesShown.insert(kVideoButton);
            if (engine::Object* chooser = menu->UserNameLogo.get();
                chooser && chooser->activeInHierarchy()) {
                report_.chooserShown = true;
                // The open list is recognised by an object of this name under the chooser; once
                // seen, the flag stays set for the run.
                if (chooser->find("Dropdown List")) report_.chooserOpened = true;
            }
        }
    }
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get())
        if (engine::Object* content = gameplay->currentGameMode.get())
            if (std::string mode = modeOfContent(content->name()); !mode.empty())
                report_.modesEntered.insert(mode);
    if (Setting_Panel_New* panel = Setting_Panel_New::Instance->get();
        panel && panel->object()->activeInHierarchy())
        report_.panelTabsOpened.insert(
            std::string(Setting_Panel_New::tabName(panel->currentActiveScreen)));
    if (Gameplay_NewPianoMode* room = Gameplay_NewPianoMode::Instance->get()) {
        for (const auto& tab : room->MainTabBtnSelect)
            if (InstrumentSelection* b = tab.get(); b && b->object()->activeInHierarchy())
                report_.tabsShown.insert(b->object()->name());
        if (engine::Button* current = room->Btn_CurrentInstrument.get())
            report_.tabsChosen.insert(current->object()->name());
    }
}

// Keeps the targets that still have something to give. The order is that of the input list, so the
// random index picks the same one in a replay.
std::vector<Monkey::Target> Monkey::novelTargets(const std::vector<Target>& targets) const {
    std::vector<Target> out;
    for (const Target& t : targets) {
        // Compared by path and not by object, so a popup opened a second time does not make its
        // controls new again.
        bool novel = !report_.controlsPressed.count(engine::EventSystem::pathOf(t.object));
        const bool modeButton =
            t.object->name() == kVideoButton ||
            (t.object->parent() && t.object->parent()->name() == "GameplayModes");
        // A press alone does not finish a mode button: until its mode has really been entered it
        // counts as new, for example when the run backed out of the screen that opens before it.
        if (!novel && modeButton) novel = !report_.modesEntered.count(t.object->name());
        // Instrument tabs are treated alike: a pressed tab stays new until it has been the room's
        // current instrument.
        if (!novel)
            if (Gameplay_NewPianoMode* room = Gameplay_NewPianoMode::Instance->get())
                for (const auto& tab : room->MainTabBtnSelect)
                    if (tab.get() && tab->object() == t.object)
                        novel = !report_.tabsChosen.count(t.object->name());
        if (novel) out.push_back(t);
    }
    return out;
}

// The coverage lines of a passed run: what it reached of what was shown.
std::string Monkey::coverageSummary() const {
    const MonkeyReport& r = report_;
    std::ostringstream s;
    // A mode whose first screen the app does not have yet cannot be entered: it is reported
    // as blocked, not as missed.
    std::set<std::string> missed, blocked;
    // Walks the modes that were shown but not entered and puts each in exactly one of the two
    // lists.
    for (const std::string& mode : missing(r.modesShown, r.modesEntered)) {
        const std::string_view opener = openerOf(mode);
        if (!opener.empty() && r.missingScreens.count(std::string(opener)))
            blocked.insert(mode + " (no screen \"" + std::string(opener) + "\" yet)");
        else
            missed.insert(mode);
    }
    s << "monkey: modes shown: " << joined(r.modesShown) << "; entered: " << joined(r.modesEntered)
      << "; modes missed: " << joined(missed) << "; blocked: " << joined(blocked) << '\n';
    s << "monkey: instrument tabs shown: " << r.tabsShown.size()
      << ", chosen: " << r.tabsChosen.size()
      << "; tabs missed: " << joined(missing(r.tabsShown, r.tabsChosen)) << '\n';
    s << "monkey: chooser " << (r.chooserShown ? "shown" : "not shown")
      << (r.chooserOpened ? ", opened" : "") << "; gate answered " << r.gatePasses << " times\n";
    std::set<std::string> parentsScreens;
    for (const std::string& name : r.screensSeen)
        if (isParentsScreen(name)) parentsScreens.insert(name);
    s << "monkey: parents' screens reached: " << joined(parentsScreens)
      << "; panel tabs opened: " << joined(r.panelTabsOpened) << '\n';
    // A hold or a button that reached a screen not built yet still shows the run got there.
    s << "monkey: screens asked for, not built yet: " << joined(r.missingScreens) << '\n';
    // Only presses on controls that are also in controlsShown count, so the number cannot exceed
    // the total: 30 of 40 gives 75%. With no control shown the share is printed as 0 instead of
    // dividing by zero.
    const std::size_t pressed =
        std::count_if(r.controlsPressed.begin(), r.controlsPressed.end(),
                      [&r](const std::string& c) { return r.controlsShown.count(c) > 0; });
    s << "monkey: controls pressed: " << pressed << " of " << r.controlsShown.size() << " shown ("
      << std::fixed << std::setprecision(0)
      << (r.controlsShown.empty() ? 0.0 : 100.0 * double(pressed) / double(r.controlsShown.size()))
      << "%)\n";
    s << "monkey: screens announced: " << joined(r.screensAnnounced) << '\n';
    return s.str();
}

// The one place that steps the engine during an event, so no frame goes unchecked. False means
// that the app has quit or a check has failed, and the caller must send nothing more; a frame on
// which the app quits is still checked.
bool Monkey::frame() {
    engine::Engine& e = engine();
    if (e.quitRequested()) return false;
    e.step(e.fixedFrame());
    check();
    return report_.failure.empty() && !e.quitRequested();
}

bool Monkey::frames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

// A few frames after an input, so that delayed steps and transitions run between events.
void Monkey::settle() {
    // Between one and six frames, drawn from the generator. The result of frames() can be ignored
    // because this is the last step of an event.
    frames(randomInt(1, 6));
}

// ---- the checks, after every frame ----

void Monkey::check() {
    const std::int64_t frameCount = engine().clock().frameCount();
    // The count must rise with each step. The checks below still run after a failure here, as
    // fail() keeps the first reason.
    if (frameCount <= lastFrame_) fail("the simulated clock did not advance");
    lastFrame_ = frameCount;
    checkStack();
    checkOutsideActions();
    noteCoverage();
}

void Monkey::checkStack() {
    StackManager* stack = StackManager::cached();
    if (!stack || stack->GameWindowStack.empty()) {
        // An empty or missing stack is normal until the first screen has been put on it; after
        // that it is a failure.
        if (stackSeen_) fail(stack ? "the screen stack is empty" : "the screen stack is gone");
        return;
    }
    stackSeen_ = true;
    const auto& entries = stack->GameWindowStack;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]) continue;
        // A destroyed screen can no longer give its name, so it is taken from the last stack that
        // was recorded, if that had an entry at this place. Entries are numbered from 1 in the
        // message.
        std::string was = i < lastStackNames_.size() ? " ('" + lastStackNames_[i] + "')" : "";
        fail("a destroyed screen" + was + " is still on the screen stack, entry " +
             std::to_string(i + 1) + " of " + std::to_string(entries.size()));
        return;
    }
    // The rest is done only when an entry was added, removed or exchanged, or a screen was
    // announced. The loop below may index lastStack_ because it runs only while the sizes are
    // equal.
    bool changed = entries.size() != lastStack_.size() || announcements_ != checkedAnnouncements_;
    for (std::size_t i = 0; !changed && i < entries.size(); ++i)
        changed = entries[i].get() != lastStack_[i];
    if (!changed) return;
    checkedAnnouncements_ = announcements_;

    lastStack_.clear();
    lastStackNames_.clear();
    for (const auto& entry : entries) {
        const engine::Object* o = entry.get();
        // The new list is searched while it is being built, so the second appearance of an object
        // is the one that is found.
        if (std::find(lastStack_.begin(), lastStack_.end(), o) != lastStack_.end()) {
            fail("'" + o->name() + "' is on the screen stack twice");
            return;
        }
        lastStack_.push_back(o);
        lastStackNames_.push_back(o->name());
        report_.screensSeen.insert(o->name());
    }
    if (entries.size() > report_.deepestStack) {
        report_.deepestStack = entries.size();
        report_.deepestStackNames = lastStackNames_;
    }
    if (lastStackNames_.front() != kMainScreen) {
        fail("the bottom of the screen stack is '" + lastStackNames_.front() + "', not '" +
             kMainScreen + "'");
        return;
    }
    // A popup under a full screen is a question or a notice the child can no longer see or
    // answer (the quit popup under a game).
    for (std::size_t i = entries.size(); i-- > 1;) {
        // Goes down from the top to the first full screen and skips popups above it. Entry 0 is
        // not tried, as nothing lies under it.
        const PrespawedScreen* placed = stack->GetPrespawnedScreenData(entries[i].get());
        if (!placed || !placed->isScreen) continue;
        for (std::size_t j = 0; j < i; ++j) {
            const PrespawedScreen* below = stack->GetPrespawnedScreenData(entries[j].get());
            // With the main screen, a popup and a full screen on the stack, the full screen is
            // entry 2, entry 0 passes and entry 1 fails. An entry without placement data counts as
            // a popup here.
            if (below && below->isScreen) continue;
            fail("the popup '" + lastStackNames_[j] + "' lies under the full screen '" +
                 lastStackNames_[i] + "'");
            return;
        }
        // One full screen is enough: whatever lies under a lower one also lies under this one and
        // has just been looked at.
        break;
    }
    // Entries from this index on were opened with an adult's access; a parents' screen below it
    // got there some other way.
    const std::size_t covered = AdultAccess::coveredFrom();
    for (std::size_t i = 0; i < covered && i < lastStackNames_.size(); ++i)
        if (isParentsScreen(lastStackNames_[i])) {
            fail("the parents' screen '" + lastStackNames_[i] +
                 "' is open without the parental gate or an adult hold");
            return;
        }
}

void Monkey::checkOutsideActions() {
    // The values are given by position, so their order must match the fields of OutsideCounts. The
    // lists of the fakes are records that grow during an app's life, which lets new entries be
    // found by their index alone.
    OutsideCounts now{fakes_.links->opened.size(), fakes_.share->requests.size(),
                      fakes_.review->launched.size(), fakes_.apps->calls.size(),
                      fakes_.webForm->posts.size()};
    if (now.links == seen_.links && now.shares == seen_.shares && now.reviews == seen_.reviews &&
        now.appCalls == seen_.appCalls && now.posts == seen_.posts)
        return;
    std::vector<std::string> actions;
    for (std::size_t i = seen_.links; i < now.links; ++i)
        actions.push_back("a link was opened: " + fakes_.links->opened[i]);
    for (std::size_t i = seen_.shares; i < now.shares; ++i)
        actions.push_back("the share sheet was opened");
    for (std::size_t i = seen_.reviews; i < now.reviews; ++i)
        actions.push_back("the in-app review was launched");
    // Asking whether an app is installed shows nothing; launching it leaves the app.
    for (std::size_t i = seen_.appCalls; i < now.appCalls; ++i)
        if (fakes_.apps->calls[i].rfind("launch ", 0) == 0)
            actions.push_back("another app was launched: " + fakes_.apps->calls[i].substr(7));
    for (std::size_t i = seen_.posts; i < now.posts; ++i)
        actions.push_back("a web form was posted to " + fakes_.webForm->posts[i].path);
    // Updated before the verdict, so an action is judged once, on the frame it was noticed, and
    // not again when access has changed.
    seen_ = now;
    if (actions.empty()) return;
    if (AdultAccess::allowsOutsideAction()) {
        report_.coveredOutsideActions += int(actions.size());
        return;
    }
    // Several actions may fall on one frame; the message names the first.
    fail("an outside action without the parental gate or an adult hold: " + actions.front());
}

void Monkey::fail(const std::string& why) {
    // The first failure wins: later ones on the same frame are often its consequences and would
    // hide the cause.
    if (!report_.failure.empty()) return;
    // Read without the stack's own clean-up, so that a destroyed top shows as such.
    std::string top;
    if (StackManager* stack = StackManager::cached();
        app_ && stack && !stack->GameWindowStack.empty())
        top = stack->GameWindowStack.back() ? stack->GameWindowStack.back()->name() : "(destroyed)";
    report_.failure = why + (top.empty() ? "" : " (top screen: '" + top + "')");
    // The replay command ends in this number: a failure at event 37 is replayed with 37 events,
    // the last of which is the failing one.
    report_.failedEvent = event_;
}

void Monkey::printFailure() {
    std::ostringstream s;
    s << "monkey: FAILED at event " << report_.failedEvent << " (seed " << seed_
      << "): " << report_.failure << '\n'
      << "monkey: replay: " << replayCommand() << report_.failedEvent << '\n'
      << (options_.home ? "monkey: the replay needs --home as it was when this run started\n" : "")
      << "monkey: the last events:\n";
    watch_->printHistory(s);
    // Empty when the app printed no full line; the heading is then left out.
    if (appLines_ && !appLines_->lines().empty()) {
        s << "monkey: the app's last lines:\n";
        for (const std::string& line : appLines_->lines()) s << "  " << line << '\n';
    }
    out_ << s.str() << std::flush;
}

}  // namespace app
