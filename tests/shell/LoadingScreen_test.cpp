/*
 * Plays the launch stage frame by frame on the engine's own clock and checks which character clip
 * runs, how the percentage bar counts and what brings up the main stage. A test makes a temporary
 * home folder, builds a Launch on it, calls boot() to load the stage and find its components, then
 * steps frames until a condition holds. Preferences live in the home folder, so a second Launch on
 * the same folder sees what the first one stored. The count of main stage loads is static and
 * starts again at 0 with each Launch. Helpers that reach into the stage work only after boot() and
 * before the main stage has replaced the launch stage.
 */
#include "shell/LoadingScreen.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Mixer.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "shell/ShellTypes.h"
#include "tests/support/TempDir.h"

namespace {

// Stands in for the main stage: counts how often it was built.
struct MainStageProbe : engine::Component {
    // Static, so that a test can read it without holding the instance, which the stage loader
    // creates. Two Launch objects alive together would share it.
    static inline int loads = 0;
    void awake() override { ++loads; }
};

// A wait can only be seen to end on a frame, so timing tolerances are written as multiples of this
// step: 2 * kFrame is about 0.033 s.
constexpr double kFrame = 1.0 / 60;
constexpr double kLionLength = 3.5;  // the shipped clip 0

// One launch of the shipped launch stage on a home folder; a main stage that only counts its
// loads. A new Launch on the same home is the next launch of the app.
struct Launch {
    engine::Engine e;
    std::shared_ptr<engine::Resources> resources;
    std::shared_ptr<engine::Files> files;
    std::shared_ptr<engine::Preferences> prefs;
    // Both pointers are null until boot() sets them. They own nothing and point into the launch
    // stage, so they must not be followed once the main stage has taken its place.
    LoadingScreen* loading = nullptr;
    engine::VideoPlayer* player = nullptr;

    explicit Launch(const testsupport::TempDir& home, std::uint64_t seed = 7) {
        MainStageProbe::loads = 0;
        resources = std::make_shared<engine::Resources>(testsupport::sourceDataDir());
        files = std::make_shared<engine::Files>(home.path() / "data", home.path() / "cache");
        // Reads and writes through the files service, so it has to be created after it.
        prefs = std::make_shared<engine::Preferences>(*files);
        e.services().set(resources);
        e.services().set(files);
        e.services().set(prefs);
        // Seeded before the stage loads, so everything the loading screen draws is repeatable for
        // a given seed.
        e.random().seed(seed);
        engine::registerUiTypes(e.registry());
        registerShellTypes(e.registry());
        // The name must match the tag in the stage text below, or that stage could not create the
        // probe.
        e.registry().add<MainStageProbe>("MainStageProbe");
        // Answers the main stage's path with a tiny stage holding just the probe and passes other
        // paths on to the shipped resources, errors included. The callback keeps `this`, so a
        // Launch must stay at its address as long as its engine loads stages.
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            if (path == LoadingScreen::kMainStage)
                return std::string(
                    "<Stage><Object name=\"Main\"><MainStageProbe/></Object></Stage>");
            auto text = resources->text(std::string(path));
            if (!text) return text.error();
            return std::string(**text);
        });
    }

    // Separate from the constructor because gtest's ASSERT macros need a function that returns
    // void. It also lets a test build a Launch just to write preferences, without starting the
    // stage. No frame is stepped here, so a test can still change the loading screen before its
    // first one.
    void boot() {
        ASSERT_TRUE(e.templates().loadStage("Stages/Launch"));
        engine::Object* o = e.stage().find("LoadingScreen");
        ASSERT_NE(o, nullptr);
        loading = o->getComponent<LoadingScreen>();
        player = loading->thisVideoplayer.get();
        ASSERT_NE(player, nullptr);
    }
    void frame() { e.step(kFrame); }
    // Frames until the condition holds or `limit` seconds have passed; the time it held.
    template <class F>
    double until(F condition, double limit = 20) {
        // The limit counts from the time of the call, not from the engine's start. The condition
        // is tested before the first frame, so one that already holds costs no time.
        const double end = e.clock().time() + limit;
        while (!condition() && e.clock().time() < end) frame();
        // Running into the limit returns the clock in the same way, so the caller's next checks
        // have to tell the two apart.
        return e.clock().time();
    }
    bool mainLoaded() const { return MainStageProbe::loads > 0; }
    double runToMainStage() {
        return until([this] { return mainLoaded(); });
    }
    double waitForStart() {
        return until([this] { return player->isPlaying(); });
    }
    engine::Object* bar() { return e.stage().findPath("LaunchCanvas/PercentageBar"); }
    engine::Image* videoScreen() { return loading->imgVideoScreen.get(); }
    std::string shown() {
        engine::Object* t = e.stage().findPath("LaunchCanvas/PercentageBar/txtPercentage");
        // Empty when the text object is not found, so polling beyond the change of stage gives a
        // mismatch instead of following a null pointer.
        return t ? t->getComponent<engine::Text>()->text : "";
    }
    // The fallback is what a missing key reads as. Tests choose it with care: -9 can never be
    // mistaken for a stored clip index of 0 or 1.
    int pref(const char* key, int fallback) const { return prefs->getInt(key, fallback); }
};

TEST(LoadingScreenClips, AlternateFromLaunchToLaunchWithTheirOwnPictureAndTheBarMovesForTheSecond) {
    testsupport::TempDir home;
    struct Expect {
        int index;
        const char* clip;
        const char* picture;
        engine::Vec2 bar;
    };
    // Three launches show the full cycle 0, 1, 0: the third proves that the index wraps round and
    // that the bar returns to its first place.
    const Expect launches[] = {
        {0, "VideoMode/Intro/CharacterIntro_Lion", "Sprites/Launch/CharacterIntro_Lion", {0, -225}},
        {1,
         "VideoMode/Intro/CharacterIntro_Rabbit",
         "Sprites/Launch/CharacterIntro_Rabbit",
         {145, -160}},
        {0,
         "VideoMode/Intro/CharacterIntro_Lion",
         "Sprites/Launch/CharacterIntro_Lion",
         {0, -225}}};
    int n = 0;
    for (const Expect& expect : launches) {
        SCOPED_TRACE("launch " + std::to_string(++n));
        // Destroyed at the end of each round, so the next round starts as a new launch that knows
        // only what the home folder holds.
        Launch launch(home);
        launch.boot();
        launch.frame();
        ASSERT_NE(launch.player->clip(), nullptr);
        EXPECT_EQ(launch.player->clip()->name(), expect.clip);
        EXPECT_EQ(launch.videoScreen()->spritePath, expect.picture);
        // Read after a single frame: the index is stored when the clip is chosen, not when it
        // ends.
        EXPECT_EQ(launch.pref(LoadingScreen::kLastDisplayCharacterSplashAnimation, -9),
                  expect.index);
        EXPECT_EQ(launch.bar()->transform().anchoredPosition.x, expect.bar.x);
        EXPECT_EQ(launch.bar()->transform().anchoredPosition.y, expect.bar.y);
        launch.runToMainStage();
        EXPECT_EQ(MainStageProbe::loads, 1);
    }
}

// The bar is drawn over the clip in either of its two places; neither character may be under
// it, whichever clip plays. Each picture is the whole "VideoScreen", which is centred.
TEST(LoadingScreenClips, NeitherCharacterIsUnderEitherPlaceOfTheBar) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    const engine::Transform& screen = launch.videoScreen()->object()->transform();
    const engine::Transform& bar = launch.bar()->transform();
    // toPixel() below takes the screen's centre as its origin, which holds only while the screen
    // sits at 0, 0.
    ASSERT_EQ(screen.anchoredPosition, engine::Vec2(0, 0));
    // No frame has run, so the bar still has the position written in the stage. That is the first
    // place, and the constants give the second.
    const engine::Vec2 places[] = {bar.anchoredPosition,
                                   {LoadingScreen::kClip1BarX, LoadingScreen::kClip1BarY}};
    ASSERT_EQ(launch.loading->lstCurrentDisplayPicture.size(), 2u);
    for (const std::string& path : launch.loading->lstCurrentDisplayPicture) {
        SCOPED_TRACE(path);
        auto bytes = launch.resources->bytes(path + ".png");
        ASSERT_TRUE(bytes) << "the picture ships";
        auto picture = engine::decodePng(**bytes, path);
        ASSERT_TRUE(picture) << "it decodes";
        const engine::Texture& t = **picture;
        // Picture pixels per UI unit, taken from the width; the check on the height makes the same
        // factor valid for both axes.
        const float perUnit = float(t.width()) / screen.sizeDelta.x;
        EXPECT_NEAR(float(t.height()) / screen.sizeDelta.y, perUnit, 0.01f) << "not stretched";
        // Turns a UI point, with the origin in the centre and y upwards, into a pixel counted from
        // the top left with y downwards. With a 1000 by 500 picture at one pixel per unit, (0,
        // -225) becomes (500, 475).
        auto toPixel = [&](engine::Vec2 p) {
            return engine::Vec2{t.width() / 2.0f + p.x * perUnit,
                                t.height() / 2.0f - p.y * perUnit};
        };
        // Guards against an empty picture, which would pass the overlap check for nothing: over a
        // twentieth of its pixels must have an alpha above 128.
        int opaque = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) opaque += t.pixel(x, y)[3] > 128;
        EXPECT_GT(opaque, t.width() * t.height() / 20) << "a character is drawn";
        for (engine::Vec2 place : places) {
            SCOPED_TRACE("bar at " + std::to_string(int(place.x)) + ", " +
                         std::to_string(int(place.y)));
            // The lower left corner of the bar. Because y flips, its pixel row is the larger one,
            // so the loop below runs from to.y down the picture to from.y.
            const engine::Vec2 from = toPixel(place - bar.sizeDelta / 2);
            const engine::Vec2 to = toPixel(place + bar.sizeDelta / 2);
            int covered = 0;
            // The alpha limit is 16 here, far below the 128 used above, so that faint edges of a
            // character count as covered too.
            for (int y = int(to.y); y <= int(from.y); ++y)
                for (int x = int(from.x); x <= int(to.x); ++x) covered += t.pixel(x, y)[3] > 16;
            EXPECT_EQ(covered, 0);
        }
    }
}

TEST(LoadingScreenClips, AStoredIndexOutsideZeroAndOneCountsAsZero) {
    // Values on both sides of the valid range, with the extremes of int: adding one to INT_MAX
    // before checking it would overflow.
    for (int stored : {7, -5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(stored);
        testsupport::TempDir home;
        {
            // Never booted, it only writes the preference. The inner scope ends it before the
            // launch under test opens the same folder.
            Launch before(home);
            ASSERT_TRUE(
                before.prefs->setInt(LoadingScreen::kLastDisplayCharacterSplashAnimation, stored));
        }
        Launch launch(home);
        launch.boot();
        launch.frame();
        // The outcome is that of a fresh home: clip 0 plays and 0 overwrites the bad value. A
        // valid stored 0 would have led to clip 1.
        EXPECT_EQ(launch.pref(LoadingScreen::kLastDisplayCharacterSplashAnimation, -9), 0);
        ASSERT_NE(launch.player->clip(), nullptr);
        EXPECT_EQ(launch.player->clip()->name(), "VideoMode/Intro/CharacterIntro_Lion");
    }
}

// The intro clips are real clips: their pictures cover the character picture from the first
// one on and move with the clip, and their greeting plays in the mixer.
TEST(LoadingScreenClips, TheIntroShowsItsOwnPicturesOverTheScreenAndPlaysItsSound) {
    testsupport::TempDir home;
    // The clips alternate on a shared home, so two launches cover both.
    for (int launchNumber = 1; launchNumber <= 2; ++launchNumber) {
        SCOPED_TRACE("launch " + std::to_string(launchNumber));
        Launch launch(home);
        launch.boot();
        auto* frame = launch.e.stage()
                          .findPath("LaunchCanvas/VideoScreen/VideoFrame")
                          ->getComponent<engine::RawImage>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(launch.player->targetTexture.get(), frame);
        EXPECT_FALSE(frame->enabled()) << "nothing covers the picture before the clip";
        launch.until([&] { return launch.e.clock().time() >= 1.0; });
        ASSERT_TRUE(launch.player->clip() && launch.player->clip()->hasPictures());
        ASSERT_TRUE(frame->enabled());
        ASSERT_NE(frame->texture, nullptr);
        EXPECT_EQ(frame->texture->width(), launch.player->clip()->width());
        // Shared ownership keeps the early texture alive after the player moves on, so its pixels
        // can be compared with the later ones.
        const std::shared_ptr<engine::Texture> early = frame->texture;
        const int earlyIndex = launch.player->frameIndex();
        launch.until([&] { return launch.e.clock().time() >= 2.5; });
        // The samples lie about 1.5 s apart, so more than 12 frames of progress means the clip
        // runs at over 8 pictures a second.
        EXPECT_GT(launch.player->frameIndex(), earlyIndex + 12);
        EXPECT_NE(frame->texture->pixels(), early->pixels()) << "the picture moved on";
        EXPECT_TRUE(launch.player->clip()->hasSound());
        bool greeted = false;
        // Looks through the mixer's recorded events for a start under the clip's own name, so
        // another sound cannot satisfy the check.
        for (const engine::MixerEvent& e : engine::AudioSource::mixerOf(launch.e).events())
            greeted |=
                e.kind == engine::MixerEventKind::Start && e.clip == launch.player->clip()->name();
        EXPECT_TRUE(greeted);
    }
}

TEST(LoadingScreenBar, PlansNineToFourteenStepsWithOneMarkInEachSlice) {
    for (std::uint64_t seed : {1u, 2u, 3u, 42u, 5489u, 99991u}) {
        engine::Random random(seed);
        const LoadingScreen::BarPlan plan = LoadingScreen::planBar(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(plan.steps) + " steps");
        ASSERT_GE(plan.steps, 9);
        ASSERT_LE(plan.steps, 14);
        ASSERT_EQ(plan.marks.size(), static_cast<size_t>(plan.steps));
        // Integer division leaves a remainder at the top. With 14 steps a slice is 7 and the last
        // mark lies in 91 to 97; with 9 steps it is 11 and the last lies in 88 to 98. Marks
        // therefore rise strictly and stay below 100.
        const int slice = 100 / plan.steps;
        for (int j = 0; j < plan.steps; ++j) {
            EXPECT_GE(plan.marks[j], j * slice);
            EXPECT_LE(plan.marks[j], (j + 1) * slice - 1);
        }
    }
}

TEST(LoadingScreenBar, CountsFromEachMarkUpToNinetyNineThenShowsOneHundredPercent) {
    testsupport::TempDir home;
    const std::uint64_t seed = 1234;
    // A second generator with the launch's seed yields the plan the loading screen will draw. This
    // holds only while nothing else draws from the engine's generator before the bar is planned.
    engine::Random same(seed);
    const LoadingScreen::BarPlan plan = LoadingScreen::planBar(same);

    Launch launch(home, seed);
    launch.boot();
    const double started = launch.waitForStart();
    std::vector<std::string> texts;
    // -1 means not seen yet; each is set once, at the first frame that shows it.
    double barShown = -1, full = -1;
    while (!launch.mainLoaded() && launch.e.clock().time() < started + 20) {
        launch.frame();
        // That frame may have replaced the launch stage, and the bar looked up below would then be
        // gone.
        if (launch.mainLoaded()) break;
        if (barShown < 0 && launch.bar()->activeSelf()) barShown = launch.e.clock().time();
        if (barShown < 0) continue;
        const std::string now = launch.shown();
        // Records changes only, so a text that stays for several frames is listed once.
        if (texts.empty() || texts.back() != now) texts.push_back(now);
        if (full < 0 && now == "100%") {
            full = launch.e.clock().time();
            auto* fill = launch.e.stage().findPath("LaunchCanvas/PercentageBar/PercentageFill");
            EXPECT_FLOAT_EQ(fill->getComponent<engine::Image>()->fillAmount(), 1.0f);
        }
        // The clip is held back here so that the bar runs to its end.
        if (launch.player->isPlaying()) launch.player->pause();
    }

    std::vector<std::string> expected = {"0%"};
    for (int i = 0; i < plan.steps; ++i) {
        // Each burst runs up to just before the next mark and the last one up to 99. With marks 5
        // and 14, the first burst gives 5 to 13 and the second begins at 14, so no number is
        // skipped or repeated.
        const int stop = i + 1 < plan.steps ? plan.marks[i + 1] : 100;
        for (int j = plan.marks[i]; j < stop; ++j) expected.push_back(std::to_string(j) + "%");
    }
    expected.push_back("100%");
    EXPECT_EQ(texts, expected);
    EXPECT_NEAR(barShown - started, 0.6, 2 * kFrame);
    // "100%" one step after the last burst: 0.65 s past the clip's length from its start (each
    // wait ends on a frame, so every step may run up to a frame long).
    EXPECT_GE(full - started, kLionLength + 0.65 - kFrame);
    // The allowance grows with the number of waits: 12 frames or 0.2 s for 9 steps, 17 frames or
    // about 0.28 s for 14.
    EXPECT_LE(full - started, kLionLength + 0.65 + (plan.steps + 3) * kFrame);
}

TEST(LoadingScreenMainStage, AClipThatEndsFirstLoadsItOnceAndKeepsTheIntro) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    const double started = launch.waitForStart();
    const double loaded = launch.runToMainStage();
    // The clip ends at 3.5 s, before the bar could reach "100%" at about 4.15 s, so it is the
    // clip's end that brings up the main stage.
    EXPECT_NEAR(loaded - started, kLionLength, 2 * kFrame);
    EXPECT_EQ(MainStageProbe::loads, 1);
    // With 1 as the fallback, a key that was never written passes as well as a stored 1; what
    // matters is that nobody stored 0.
    EXPECT_EQ(launch.pref(LoadingScreen::kIsShowCharIntroOnLaunch, 1), 1);
    EXPECT_EQ(launch.pref(LoadingScreen::kIsDeviceSupportVideo, 1), 1);
    EXPECT_EQ(launch.e.stage().find("LoadingScreen"), nullptr) << "the main stage replaced it";
}

TEST(LoadingScreenMainStage, ASlowClipLoadsItThreeSecondsAfterTheFullBarAndSwitchesTheIntroOff) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    launch.waitForStart();
    launch.player->pause();  // the clip stalls and never reaches its end
    const double full = launch.until([&] { return launch.shown() == "100%"; });
    const double loaded = launch.runToMainStage();
    EXPECT_NEAR(loaded - full, 3.0, 2 * kFrame);
    EXPECT_EQ(MainStageProbe::loads, 1);
    // Here the fallback differs from the expected value, so the 0 must really have been stored.
    EXPECT_EQ(launch.pref(LoadingScreen::kIsShowCharIntroOnLaunch, 1), 0);
}

TEST(LoadingScreenMainStage, APlaybackErrorLoadsItAtOnceOnceAndSwitchesIntroAndVideoOff) {
    struct Case {
        const char* when;
        double after;    // seconds after the clip started
        bool clipEnded;  // the clip's end came in the same frame, just before the error
    };
    // The bar appears 0.6 s after the clip starts, so 0.3 s falls before it and 2.0 s in the
    // middle of the count.
    const Case cases[] = {{"before the bar shows", 0.3, false},
                          {"while the bar counts", 2.0, false},
                          {"right after the clip ended", 0.3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        testsupport::TempDir home;
        Launch launch(home);
        launch.boot();
        const double started = launch.waitForStart();
        launch.until([&] { return launch.e.clock().time() >= started + c.after; });
        ASSERT_FALSE(launch.mainLoaded());
        // Raised by hand straight before the error, with no frame between them. Both events ask
        // for the main stage, yet it may load only once, and the error must still switch both
        // preferences off.
        if (c.clipEnded) launch.player->loopPointReached.raise();
        launch.player->errorReceived.raise("the decoder gave up");
        launch.frame();
        EXPECT_TRUE(launch.mainLoaded());
        // A condition that never holds turns until() into a plain run of 6 s.
        launch.until([] { return false; }, 6);  // nothing else may load it again
        EXPECT_EQ(MainStageProbe::loads, 1);
        EXPECT_EQ(launch.pref(LoadingScreen::kIsShowCharIntroOnLaunch, 1), 0);
        EXPECT_EQ(launch.pref(LoadingScreen::kIsDeviceSupportVideo, 1), 0);
    }
}

TEST(LoadingScreenMainStage, AClipThatCannotBeReadIsAPlaybackError) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    // Replaced before the first frame, which is when the clip is chosen. A fresh home picks index
    // 0, so a single entry is enough.
    launch.loading->lstCurrentDisplayVideo = {"VideoMode/Intro/NoSuchClip"};
    engine::LogCapture log;
    launch.runToMainStage();
    // Even the bar needs 0.6 s from the clip's start to appear, so a load this early comes from
    // the error and not from a timer.
    EXPECT_LT(launch.e.clock().time(), 0.5);
    EXPECT_EQ(MainStageProbe::loads, 1);
    EXPECT_EQ(launch.pref(LoadingScreen::kIsShowCharIntroOnLaunch, 1), 0);
    EXPECT_EQ(launch.pref(LoadingScreen::kIsDeviceSupportVideo, 1), 0);
    EXPECT_GE(log.errorCount(), 1);
}

TEST(LoadingScreenMainStage, WithTheIntroOffItLoadsAtOnceAndLeavesTheClipIndex) {
    testsupport::TempDir home;
    {
        Launch before(home);
        ASSERT_TRUE(before.prefs->setInt(LoadingScreen::kIsShowCharIntroOnLaunch, 0));
    }
    Launch launch(home);
    launch.boot();
    launch.frame();  // the start step asks for the main stage
    launch.frame();  // which replaces the launch stage after the next frame
    EXPECT_TRUE(launch.mainLoaded());
    // Asks whether the key exists instead of reading it, since any fallback could hide a value
    // that was written.
    EXPECT_FALSE(launch.prefs->has(LoadingScreen::kLastDisplayCharacterSplashAnimation));
}

TEST(LoadingScreenMainStage, AClipThatNeverStartsIsCutShortByTheWatchdog) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    // Paused in the frame it is asked to play, before it was prepared, the clip neither starts
    // nor fails.
    const double played =
        launch.until([&] { return launch.loading->isInvoking("MainStageWatchdog"); });
    // waitForStart() would be no use here, as the player never reports playing. The pending
    // watchdog marks the moment play was asked for.
    launch.player->pause();
    engine::LogCapture log;
    const double loaded = launch.runToMainStage();
    EXPECT_NEAR(loaded - played, kLionLength + LoadingScreen::kWatchdogMargin, 3 * kFrame);
    EXPECT_EQ(MainStageProbe::loads, 1);
    // The capture begins after the pause, and exactly one error is expected: cutting the clip
    // short is logged once.
    EXPECT_EQ(log.errorCount(), 1) << log.text();
    // Unlike a slow clip or a playback error, the watchdog leaves the intro on for the next
    // launch.
    EXPECT_EQ(launch.pref(LoadingScreen::kIsShowCharIntroOnLaunch, 1), 1);
}

TEST(LoadingScreenMainStage, AClipOfNoLengthPacesTheBarWithTheFallback) {
    testsupport::TempDir home;
    Launch launch(home);
    launch.boot();
    // No frame runs in this test; clipLength() is asked directly after each change. No clip and a
    // length of 0 both give the fallback, while a real length such as 1.5 comes back unchanged.
    launch.player->setClip(nullptr);
    EXPECT_EQ(launch.loading->clipLength(), LoadingScreen::kFallbackClipLength);
    launch.player->setClip(std::make_shared<engine::VideoClip>("empty", 0.0));
    EXPECT_EQ(launch.loading->clipLength(), LoadingScreen::kFallbackClipLength);
    launch.player->setClip(std::make_shared<engine::VideoClip>("short", 1.5));
    EXPECT_EQ(launch.loading->clipLength(), 1.5);
}

}  // namespace
