#include "engine/core/Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticlePool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/media/Mixer.h"
#include "engine/media/VideoPlayerState.h"
#include "engine/services/FakeInAppReview.h"
#include "engine/services/FakeInstalledApps.h"
#include "engine/services/FakeLinkOpener.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/services/FakeVibrator.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Collects the trace lines of one engine's run.
class TraceTest : public ::testing::Test {
  protected:
    // Joins after the engine member has been built, since a new engine starts with no trace
    // listeners. this serves as the owner key for leaving later.
    void SetUp() override {
        Trace::lines().join([this](const std::string& line) { lines.push_back(line); }, this);
    }
    // The listener captures the fixture, so it has to leave before the fixture is destroyed.
    void TearDown() override { Trace::lines().leaveAll(this); }

    Engine engine;
    std::vector<std::string> lines;
};

// What leaves the app is traced at the service, with the caller's purpose and never with the
// address, the texts or the package id it carried.
struct OutsideCase {
    const char* name;
    // Run inside the loop, after lines has been cleared, so the expected lines belong to this
    // action alone.
    std::function<void()> act;
    std::vector<std::string> expected;
    const char* secret;  // must appear in no line
};

TEST_F(TraceTest, OutsideActionsShowTheirKindAndPurposeButNotWhatTheyCarry) {
    FakeLinkOpener links;
    FakeShareSheet sheet;
    FakeInAppReview review;
    FakeInstalledApps apps;
    apps.installed.insert("org.maker.colouring");
    const std::vector<OutsideCase> cases = {
        {"a store page with a purpose",
         [&] { (void)links.open("market://details?id=org.kidsapp&referrer=child", "rate us"); },
         {"outside: link: rate us"},
         "market:"},
        {"a web page without one",
         [&] { (void)links.open("https://shop.example/item?for=Ann"); },
         {"outside: link"},
         "Ann"},
        {"a refused link leaves nothing",
         [&] { (void)links.open("javascript:alert(1)", "x"); },
         {},
         "javascript"},
        {"a share",
         [&] {
             (void)sheet.share(
                 {"/data/Ann.png", "", "Ann's story", "Title", "Look, Ann!", std::nullopt},
                 "story");
         },
         {"outside: share: story"},
         "Ann"},
        {"a review launch",
         [&] { review.launchReview(ReviewHandle{7}, nullptr); },
         {"outside: review"},
         "7"},
        {"another app launched",
         [&] { (void)apps.launch("org.maker.colouring", "other apps"); },
         {"outside: launch: other apps"},
         "org.maker"},
    };
    for (const OutsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        LogCapture quiet;  // the refused link logs its refusal
        c.act();
        EXPECT_EQ(lines, c.expected);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(c.secret), std::string::npos) << line;
    }
    EXPECT_EQ(links.opened.size(), 2u) << "tracing does not stand in for the action";
    EXPECT_EQ(sheet.requests.size(), 1u);
    EXPECT_EQ(apps.launched.size(), 1u);
}

TEST_F(TraceTest, SoundsAndVibrationsShowOneLineEach) {
    Mixer mixer;
    FakeVibrator motor;
    mixer.start(AudioClip::tone("Sounds/Click", 0.1, 440), mixer.newSource(), 1);
    mixer.start(nullptr, mixer.newSource(), 1);  // nothing starts, nothing is shown
    // A name from a content pack cannot forge a line of its own.
    mixer.start(AudioClip::tone("Moo\nscreen: Setting_Panel", 0.1, 440), mixer.newSource(), 1);
    motor.vibrate(250);
    // The line break inside the second name comes out as the visible text \x0a, so the forged
    // "screen:" part stays within its sound line.
    EXPECT_EQ(lines, (std::vector<std::string>{"sound: Sounds/Click",
                                               "sound: Moo\\x0ascreen: Setting_Panel",
                                               "vibrate: 250 ms"}));
    EXPECT_EQ(motor.pulses, (std::vector<std::int64_t>{250}));
}

TEST_F(TraceTest, AVideoIsShownWhenItStartsNotWhenItResumes) {
    VideoPlayerState player;
    player.setClip(std::make_shared<VideoClip>("VideoMode/Cat", 1.0));
    player.play();
    // play alone shows nothing yet; the line appears once advance has prepared the clip and
    // playback really begins.
    player.advance(0.25);  // prepares and starts
    player.pause();
    player.play();  // resumes
    player.advance(0.25);
    player.stop();
    player.play();  // from the start again
    player.advance(0.25);
    // Two lines for three play calls: the first start and the start after stop. The resume after
    // pause adds none.
    EXPECT_EQ(lines, (std::vector<std::string>{"video: VideoMode/Cat", "video: VideoMode/Cat"}));

    // A file is named by its file name only: the folder is the user's own.
    lines.clear();
    // Stands in for reading the file: it ignores the path and describes a two-second video, so no
    // file is needed on disk.
    VideoPlayerState file([](const std::string&) -> Result<std::string> {
        return std::string(R"(<video length="2"/>)");
    });
    file.setUrl("file:///home/ann/.local/share/kidsapp/OurStory.mp4");
    file.play();
    file.advance(0.25);
    EXPECT_EQ(lines, (std::vector<std::string>{"video: OurStory.mp4"}));
}

// Effects are traced in window pixels with the origin at the top left, as a screenshot of the
// same run counts them, and where they first draw: a pooled effect that its caller moves right
// after spawning is traced at its new place.
TEST_F(TraceTest, AnEffectIsShownOnceWhereItFirstDrawsInWindowPixels) {
    const std::map<std::string, std::string> files = {
        {"Prefabs/Sparkle", R"(<Object name="Sparkle"><ParticleSystem duration="1" loop="false"/>)"
                            R"(<Object name="Glow"><ParticleSystem/></Object></Object>)"},
        {"Prefabs/Firework", R"(<Object name="Firework"><ParticleSystem/></Object>)"},
    };
    ScreenMetrics window;
    window.width = 1280;
    window.height = 720;
    engine.services().set(std::make_shared<Screen>(window));
    registerAnimTypes(engine.registry());
    engine.templates().setTextLoader([&](std::string_view p) -> Result<std::string> {
        auto it = files.find(std::string(p));
        if (it == files.end()) return Error{"not found"};
        return it->second;
    });
    Object* root = engine.stage().createObject("ParticlePool");
    auto* pool = root->addComponent<ParticlePool>();
    pool->poolName = "ParticleSpawn";
    ASSERT_TRUE(pool->registerEffect("key_flash", "Prefabs/Sparkle", 2));
    engine.step(engine.fixedFrame());
    EXPECT_TRUE(lines.empty()) << "made in advance, shown to nobody";

    Object* key = engine.stage().createObject("Key");
    key->transform().localPosition = {100, 50, 0};
    ASSERT_TRUE(pool->spawn("key_flash", {110.4f, 49.6f, 0}, key));
    engine.step(engine.fixedFrame());
    EXPECT_EQ(lines, (std::vector<std::string>{"effect: key_flash at (110, 670)"}))
        << "the pool names its effect; the systems inside add nothing";

    lines.clear();
    auto moved = pool->spawn("key_flash", {0, 0, 0}, key);
    ASSERT_TRUE(moved);
    moved->transform().localPosition = {-60, 150, 0};  // placed by its caller after the spawn
    engine.step(engine.fixedFrame());
    EXPECT_EQ(lines, (std::vector<std::string>{"effect: key_flash at (40, 520)"}));

    // An effect made from its template is shown where its maker put it, not where the
    // template had it.
    lines.clear();
    auto firework = engine.templates().instantiate("Prefabs/Firework");
    ASSERT_TRUE(firework);
    (*firework)->transform().localPosition = {300, 200, 0};
    engine.step(engine.fixedFrame());
    engine.step(engine.fixedFrame());
    EXPECT_EQ(lines, (std::vector<std::string>{"effect: Firework at (300, 520)"}));
}

TEST(TraceOffTest, NoListenerNoLinesAndANewEngineDropsListeners) {
    std::vector<std::string> lines;
    {
        Engine first;
        // Joined without an owner and never removed by the test, so only the arrival of the second
        // engine can drop it. lines is declared outside the block, so the captured reference stays
        // valid.
        Trace::lines().join([&](const std::string& line) { lines.push_back(line); });
        EXPECT_TRUE(Trace::on());
    }
    Engine second;
    EXPECT_FALSE(Trace::on()) << "a listener of an earlier run";
    FakeVibrator motor;
    motor.vibrate(100);
    EXPECT_TRUE(lines.empty());
    // With nobody listening the vibration still happens; just the trace line is left out.
    EXPECT_EQ(motor.pulses.size(), 1u);
}

}  // namespace
