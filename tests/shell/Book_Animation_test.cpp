/*
 * Times the book that closes and reopens over the change between the menu and a game mode. A
 * Timeline subscribes to the game's events and compares the polled state with the previous frame,
 * keeping the first time of each step. The parameterised test matches that record against a table
 * in both directions, so a missing step fails as well as an unlisted one. The remaining tests
 * drive the same transition through single special cases. Times count from the Timeline's
 * construction, so it has to be built right before the book is told to close.
 */
#include "shell/Book_Animation.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "foundation/device/OrientationDetector.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;

// Each wait of a sequence resumes on the first frame at or after its time; a chain of them may
// end up to about two frames late.
constexpr double kTolerance = 2.0 * ShellFixture::kFrame;

// Everything the transition does that a child would notice, by the first time it happened
// (seconds after the close). Calls that answer synchronously are recorded where they happen;
// states are read once a frame.
class Timeline {
  public:
    // Takes the starting point of every later comparison. The mixer keeps its own clock and event
    // list, so its time and length are stored apart from the engine's. The gate and content states
    // are read here too: when leaving a mode the content is already there and must not be noted as
    // new.
    Timeline(ShellFixture& f, engine::Engine& e) : e_(e) {
        t0_ = e.clock().time();
        mixerT0_ = engine::AudioSource::mixerOf(e).time();
        mixerEvents_ = engine::AudioSource::mixerOf(e).events().size();
        OrientationDetector::OnOrientationChanged->join(
            [this](engine::ScreenOrientation o) {
                note(o == engine::ScreenOrientation::Portrait ? "portrait" : "landscape");
            },
            this);
        GameUIController::onParticleDespawner->join([this] { note("particlesCleared"); }, this);
        GamePlayUI::OnGameStartEvent->join([this] { note("gameStart"); }, this);
        gateWasOpen_ = InputController::canInput();
        GamePlayUI* gameplay = GamePlayUI::Instance->get();
        hadContent_ = gameplay && gameplay->currentGameMode;
    }
    ~Timeline() {
        // The joined handlers capture `this`, so they must be gone before the object is. The same
        // pointer was passed to join as the tag that leaveAll looks for.
        OrientationDetector::OnOrientationChanged->leaveAll(this);
        GameUIController::onParticleDespawner->leaveAll(this);
        GamePlayUI::OnGameStartEvent->leaveAll(this);
    }

    // Once a frame, after the step.
    void poll(Book_Animation& book) {
        GamePlayUI* gameplay = GamePlayUI::Instance->get();
        const bool content = gameplay && gameplay->currentGameMode;
        if (content && !hadContent_) note("content");
        hadContent_ = content;
        BackgroundMusicController* music = BackgroundMusicController::cached();
        // The music has no event to join, so its change is seen as the first frame on which the
        // controller's music change coroutine is running.
        const bool changing =
            music && e_.scheduler().isRunning(music, BackgroundMusicController::kMusicChange);
        if (changing && !musicChanging_) note("gameMusic");
        musicChanging_ = changing;
        const bool gateOpen = InputController::canInput();
        if (gateWasOpen_ && !gateOpen) note("gateClosed");
        if (!gateWasOpen_ && gateOpen) note("gateOpened");
        gateWasOpen_ = gateOpen;
        // Remembers that the book has been up, so that a book not yet shown is not taken for one
        // removed. The note then repeats on each later frame, which does no harm because the first
        // time stands.
        if (book.isShown()) wasShown_ = true;
        if (wasShown_ && !book.isShown()) note("bookRemoved");
    }

    // Steps until `until` seconds after the start, then adds the book's sounds. The 1e-9 absorbs
    // rounding in the summed frame times, which could otherwise cost or add a frame.
    void run(ShellFixture& f, Book_Animation& book, double until, std::function<void()> at08 = {}) {
        while (e_.clock().time() - t0_ < until - 1e-9) {
            e_.step(ShellFixture::kFrame);
            // Runs the callback once, on the first frame at or after 0.8 s, and empties it so that
            // it cannot run again. It comes before poll, so what it changes at once is noted in
            // the same frame.
            if (at08 && e_.clock().time() - t0_ >= 0.8 - 1e-9) {
                at08();
                at08 = {};
            }
            poll(book);
        }
        // Sounds are taken from the mixer's log by index, skipping those from before the close,
        // and are timed by the mixer's clock instead of by the frame.
        const auto& events = engine::AudioSource::mixerOf(e_).events();
        for (std::size_t i = mixerEvents_; i < events.size(); ++i)
            if (events[i].kind == engine::MixerEventKind::Start &&
                (events[i].clip == "BookClose" || events[i].clip == "BookOpen"))
                at_.emplace("sound:" + events[i].clip, events[i].time - mixerT0_);
    }

    const std::map<std::string, double>& at() const { return at_; }

  private:
    // emplace leaves an existing entry alone, so a step that happens twice keeps its first time.
    void note(const std::string& what) { at_.emplace(what, e_.clock().time() - t0_); }

    engine::Engine& e_;
    double t0_ = 0;
    double mixerT0_ = 0;
    std::size_t mixerEvents_ = 0;
    bool hadContent_ = false;
    bool musicChanging_ = false;
    bool gateWasOpen_ = true;
    bool wasShown_ = false;
    std::map<std::string, double> at_;
};

struct TimelineCase {
    const char* name;
    bool entering;
    const char* mode;
    // Expected times after the close; everything not listed must not happen.
    std::map<std::string, double> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

const TimelineCase kCases[] = {
    {"Enter",
     true,
     "PictureMode",
     {{"content", 1.2},
      {"gameMusic", 1.2},
      {"particlesCleared", 1.4},
      {"gameStart", 1.4},
      {"bookRemoved", 2.3}}},
    {"EnterPhoneMode",
     true,
     "PhoneMode",
     {{"portrait", 1.0},
      {"content", 1.7},
      {"gameMusic", 1.7},
      {"particlesCleared", 1.9},
      {"gameStart", 1.9},
      {"bookRemoved", 2.8}}},
    {"EnterVideoMode",
     true,
     "VideoMode",
     {{"content", 1.2},
      {"gameMusic", 1.2},
      {"particlesCleared", 2.1},
      {"gameStart", 2.1},
      {"bookRemoved", 3.0}}},
    {"Leave",
     false,
     "PictureMode",
     {{"particlesCleared", 1.5}, {"gateClosed", 1.9}, {"gateOpened", 2.4}, {"bookRemoved", 2.4}}},
    {"LeavePhoneMode",
     false,
     "PhoneMode",
     {{"landscape", 1.0},
      {"particlesCleared", 2.0},
      {"gateClosed", 2.4},
      {"gateOpened", 2.9},
      {"bookRemoved", 2.9}}},
};

class BookTimelineTest : public ShellFixture,
                         public ::testing::WithParamInterface<std::tuple<TimelineCase, bool>> {};

TEST_P(BookTimelineTest, EveryStepHappensOnTimeAndNothingElse) {
    const auto& [c, soundOn] = GetParam();
    AudioManager::Instance()->SoundStatus = soundOn;
    if (!c.entering) {
        enter(c.mode);  // leaving starts from inside the mode
        ASSERT_EQ(gameplayUI()->currentGameMode->name(), c.mode);
    }
    ui->gameModeName = c.mode;

    // Built after enter(), so the events of getting into the mode stay out of the record, and with
    // no frame stepped before the close, so that both share time zero.
    Timeline timeline(*this, e);
    ui->ShowBalloonAnimation(c.entering);
    EXPECT_TRUE(book->isShown());
    EXPECT_TRUE(book->touchBlocker->activeSelf()) << "the closed book catches every touch";
    std::function<void()> openGamePlay;
    // On the way in the test itself spawns the gameplay screen, 0.8 s after the close and so ahead
    // of the earliest content at 1.2 s.
    if (c.entering) openGamePlay = [this] { stack->SpawnUIScreen("GamePlay"); };
    // 3.5 s reaches past the latest expected step, the book's removal at 3.0 s in video mode.
    timeline.run(*this, *book, 3.5, openGamePlay);

    std::map<std::string, double> expected = c.expected;
    if (soundOn) {
        expected["sound:BookClose"] = 0.0;
        // The opening sound belongs to the moment the particles are cleared, so its time is taken
        // from the row: 2.1 for video mode, 1.5 for a plain leave.
        expected["sound:BookOpen"] = expected["particlesCleared"];
    }
    for (const auto& [what, t] : expected) {
        auto it = timeline.at().find(what);
        if (it == timeline.at().end()) {
            ADD_FAILURE() << what << " did not happen (expected at " << t << " s)";
            continue;
        }
        EXPECT_NEAR(it->second, t, kTolerance) << what;
    }
    for (const auto& [what, t] : timeline.at())
        if (!expected.count(what)) ADD_FAILURE() << what << " happened at " << t << " s";
    EXPECT_FALSE(book->isShown());
    EXPECT_FALSE(book->touchBlocker->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, BookTimelineTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<TimelineCase, bool>>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // which gives for example LeavePhoneMode_SoundOff.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SoundOn" : "_SoundOff");
                         });

class BookTest : public ShellFixture {
  protected:
    // Closes the book as leaving a mode does and runs 3 s: the seconds from the close to the
    // book's opening (when it clears the particles), if it opened.
    std::optional<double> leaveAndTimeTheOpening() {
        std::optional<double> opened;
        const double close = now();
        // The handler writes to locals by reference, so it has to be removed before the return. If
        // the book never opens the result stays empty, and callers assert it before reading the
        // value.
        GameUIController::onParticleDespawner->join([&] { opened = now() - close; }, this);
        ui->ShowBalloonAnimation(false);
        run(3);
        GameUIController::onParticleDespawner->leaveAll(this);
        return opened;
    }
};

TEST_F(BookTest, LeavingThroughTheBackStepReopensTheGate09SecondsAfterTheBookOpens) {
    enter("PictureMode");
    backKey();  // the exit toast
    run(0.2);
    const double close = now();
    std::optional<double> opened, gateOpen;
    GameUIController::onParticleDespawner->join([&] { opened = now() - close; }, this);
    backKey();  // leaves
    EXPECT_FALSE(InputController::canInput());
    while (now() - close < 3.5) {
        frame();
        // Keeps the first frame with the gate open again. It was already closed by the second back
        // key, so this cannot pick up its state from before the leave.
        if (!gateOpen && InputController::canInput()) gateOpen = now() - close;
    }
    GameUIController::onParticleDespawner->leaveAll(this);
    ASSERT_TRUE(opened && gateOpen);
    EXPECT_NEAR(*opened, 1.5, kTolerance);
    // The book's own 0.5 s closing at 1.9 s replaces the back step's 2.5 s.
    EXPECT_NEAR(*gateOpen - *opened, 0.9, kTolerance);
    EXPECT_EQ(stack->GetPeekScreenName(), "MainScreen");
}

TEST_F(BookTest, PortraitIsUndoneFromMemoryWhenTheModeNameChangedMeanwhile) {
    enter("PhoneMode");
    auto* orientation = OrientationDetector::Instance();
    ASSERT_EQ(orientation->currentOrientation, engine::ScreenOrientation::Portrait);
    ASSERT_TRUE(book->isPortraitLocked());
    // Something set another mode while the toy phone was up.
    ui->gameModeName = "PictureMode";
    // The mode is now named PictureMode, whose opening would come at 1.5 s; 2.0 shows that the
    // book goes by its own portrait lock.
    const std::optional<double> opened = leaveAndTimeTheOpening();
    EXPECT_EQ(orientation->currentOrientation, engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(book->isPortraitLocked());
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened, 2.0, kTolerance) << "the screen turn is waited for as with the phone";
}

TEST_F(BookTest, ABookClosingAgainIsNotTakenAwayByTheEarlierHide) {
    launch("PictureMode");
    runTo(now() + 1.0);  // 1.8 s after the close: open since 1.4, due to go at 2.3
    ASSERT_TRUE(book->isShown());
    ui->ShowBalloonAnimation(false);
    // The second close comes 1.8 s after the first, so the first hide at 2.3 falls 0.5 s into it,
    // and the check at 1.0 s is well past that.
    const double secondClose = now();
    runTo(secondClose + 1.0);  // past the first hide's time
    EXPECT_TRUE(book->isShown());
    EXPECT_TRUE(book->touchBlocker->activeSelf());
    runTo(secondClose + 2.5);  // the second one's own hide, 0.9 s after it opened at 1.5 s
    EXPECT_FALSE(book->isShown());
}

TEST_F(BookTest, AnInactiveAnimatorSkipsTheTriggersButKeepsTheTiming) {
    engine::Object* holder = e.stage().createObject("BookArt");
    auto* art = holder->addComponent<engine::Animator>();
    holder->setActive(false);
    book->balloonAnimator = art;
    // With the animator's object inactive neither trigger may be set, yet the book must open at
    // the same 1.5 s as in the Leave row.
    const std::optional<double> opened = leaveAndTimeTheOpening();
    EXPECT_FALSE(art->isTriggerSet("close"));
    EXPECT_FALSE(art->isTriggerSet("open"));
    ASSERT_TRUE(opened);
    EXPECT_NEAR(*opened, 1.5, kTolerance);
}

}  // namespace
