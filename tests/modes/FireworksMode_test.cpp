/*
 * Drives the fireworks mode through the app harness and checks when bursts go off, where they land
 * and how the device vibrates. Each scenario calls enter(), which boots a new app, opens the mode
 * from the main menu and finds the live mode object. Input is then fed through input(), and
 * frame() advances the engine by 1/60 s and detects a burst by a change of the mode's ParticleObj.
 * run() and burstFrames() are built on frame(), so `made` counts only bursts seen through them.
 * Timings are therefore exact numbers of frames.
 */
#include "modes/fireworks/FireworksMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/services/FakeVibrator.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "foundation/profiles/MultiUserController.h"
#include "shell/GamePlayClose.h"
#include "tests/support/AppHarness.h"

namespace {

// Pins the rounding and the limits. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
// 4. With 40 templates, 39.4 rounds to 39, the last index, while 39.6 and 45 fall past the end and
// give 38, not 39. With 10 templates 39.4 gives 9. Negative values give 0, and an empty list gives
// -1.
TEST(FireworksTemplate, CurveValuesPickTemplatesInsideTheList) {
    struct Case {
        float value;
        int templates, index;
    };
    const Case cases[] = {{39.4f, 40, 39}, {39.6f, 40, 38}, {2.5f, 40, 2}, {3.5f, 40, 4},
                          {45, 40, 38},    {39.4f, 10, 9},  {-3, 40, 0},   {1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FireworksMode::templateIndex(c.value, c.templates), c.index) << c.value;
}

// An aggregate with defaults, so a test names only what it changes, as in enter({.keyboard =
// true}).
struct Setup {
    bool keyboard = false;
    std::string vibration = "0";  // the child's "isFireworkVibration"
};

// Fireworks entered from the main menu, on a touch device unless asked otherwise, with a
// vibrator that records its pulses.
struct FireworksPlay {
    std::unique_ptr<testsupport::AppHarness> harness;
    // Shared with the engine's services, so the test can still read the pulses the mode sent. The
    // same recorder serves each enter() of a test, which is why enter() empties it.
    std::shared_ptr<engine::FakeVibrator> vibrator = std::make_shared<engine::FakeVibrator>();
    FireworksMode* mode = nullptr;
    int made = 0;

    testsupport::AppHarness& h() { return *harness; }
    engine::Input& input() { return engine::Input::install(h().engine()); }

    // May be called repeatedly within one test: each call replaces the harness and looks the mode
    // up afresh, so object pointers taken before it must not be kept.
    void enter(Setup setup = Setup()) {
        app::AppOptions options;
        options.keyboard = setup.keyboard;
        harness = std::make_unique<testsupport::AppHarness>(options);
        // Installed before boot(), so the app comes up with the recording vibrator in place.
        h().configureServices() = [this](engine::Engine& e) {
            e.services().set<engine::Vibrator>(vibrator);
        };
        ASSERT_TRUE(h().boot());
        h().run(6);
        if (setup.keyboard) {
            ASSERT_TRUE(h().key("Space"));  // the keyboard help's "any key"
        }
        h().run(10);
        // Stored before the mode is opened, so the mode already finds the child's setting when it
        // starts.
        ASSERT_TRUE(MultiUserController::Instance()->SetCurrentChildValue("isFireworkVibration",
                                                                          setup.vibration, false));
        engine::Status tapped = h().tap("MainScreen/GameplayModes/FireWorkMode");
        ASSERT_TRUE(tapped) << tapped.error().message;
        // Looks before each step and gives up after 600 frames, ten simulated seconds; the
        // assertion below then reports the missing mode.
        for (int i = 0; i < 600 && !(mode = findMode()); ++i) h().engine().step(1.0 / 60);
        ASSERT_TRUE(mode);
        frame();  // its start step
        vibrator->pulses.clear();
        made = 0;
    }
    // Depth first, testing an object before its children; returns the first match, or null when
    // the subtree has none.
    static FireworksMode* search(engine::Object* o) {
        if (auto* m = o->getComponent<FireworksMode>()) return m;
        for (engine::Object* c : o->children())
            if (auto* m = search(c)) return m;
        return nullptr;
    }
    FireworksMode* findMode() {
        for (engine::Object* root : h().engine().stage().roots())
            if (auto* m = search(root)) return m;
        return nullptr;
    }
    // One frame; true when it made a burst.
    bool frame() {
        engine::Object* before = mode->ParticleObj.get();
        h().engine().step(1.0 / 60);
        // A burst that ended itself reads as none; only a new one counts.
        engine::Object* now = mode->ParticleObj.get();
        const bool burst = now && now != before;
        // Adds at most one per frame: several fingers bursting within the same step still count as
        // one.
        made += burst;
        return burst;
    }
    // Steps frame by frame, counting the bursts made.
    void run(double seconds) {
        // The end is measured on the engine's clock. The 1e-9 slack absorbs rounding in the summed
        // 1/60 s steps, which could otherwise add a frame: 0.75 s has to be 45 frames, not 46.
        const double end = h().engine().clock().time() + seconds;
        while (h().engine().clock().time() < end - 1e-9) frame();
    }
    // The frames (counted from 0) on which bursts went off over `frames` frames, `feed`
    // giving each frame's input first.
    template <class Feed>
    std::vector<int> burstFrames(int frames, Feed feed) {
        std::vector<int> at;
        for (int i = 0; i < frames; ++i) {
            // Input goes in before the step, so a touch fed at i = 0 can burst on frame 0.
            feed(i);
            if (frame()) at.push_back(i);
        }
        return at;
    }
    // Converts through the mode's own object, so the result is comparable with currPos; needs
    // `mode` to be set.
    engine::Vec3 worldOf(engine::Vec2 screen) {
        return engine::screenToWorldPoint(mode->object(), {screen.x, screen.y, 0});
    }
};

class Fireworks : public ::testing::Test, public FireworksPlay {};

// The gaps between consecutive entries.
std::vector<int> gaps(const std::vector<int>& frames) {
    // Frames {12, 14, 16} give {2, 2}. Fewer than two entries give an empty list, over which a
    // checking loop passes without testing anything, so callers assert the number of bursts first.
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

TEST_F(Fireworks, AutomaticBurstsStartAfterTwoAndAHalfSecondsThenEveryThreeQuartersInBounds) {
    enter();
    run(2.4);
    EXPECT_EQ(made, 0);
    run(0.2);
    EXPECT_EQ(made, 1);
    // The first check ends at 2.6 s, about 0.1 s after the first burst. Steps of 0.75 s keep that
    // distance, so each window holds exactly one burst, clear of its edges.
    for (int i = 0; i < 20; ++i) {
        const int before = made;
        run(0.75);
        EXPECT_EQ(made, before + 1);
        // x in [100, 1820), y in [100, 1010) on the 1920 x 1080 screen.
        const engine::Vec3 low = worldOf({100, 100}), high = worldOf({1820, 1010});
        // min and max keep the check independent of which way the world axes run against the
        // screen's.
        EXPECT_GE(mode->currPos.x, std::min(low.x, high.x) - 1e-3);
        EXPECT_LE(mode->currPos.x, std::max(low.x, high.x) + 1e-3);
        EXPECT_GE(mode->currPos.y, std::min(low.y, high.y) - 1e-3);
        EXPECT_LE(mode->currPos.y, std::max(low.y, high.y) + 1e-3);
    }
}

TEST_F(Fireworks, ATapBurstsUnderTheFingerAndPausesAutomaticBurstsUntilAfterTheLift) {
    enter();
    run(3);  // the automatic bursts are going
    const int before = made;
    engine::Object* area = h().engine().stage().findPath("FireWorkMode");
    ASSERT_TRUE(area);
    const engine::Vec2 centre = engine::screenRect(area).center();
    vibrator->pulses.clear();
    engine::Object* last = mode->ParticleObj.get();
    ASSERT_TRUE(h().tap("FireWorkMode"));  // down on one frame, lifted on the next
    ASSERT_TRUE(mode->ParticleObj.get());
    EXPECT_NE(mode->ParticleObj.get(), last) << "the tap bursts at once";
    EXPECT_NEAR(mode->currPos.x, worldOf(centre).x, 1e-3);
    EXPECT_NEAR(mode->currPos.y, worldOf(centre).y, 1e-3);
    EXPECT_EQ(vibrator->pulses, std::vector<std::int64_t>{30});
    // tap() steps the engine itself, so frame() never counted this burst; it is added by hand
    // before run() resumes counting.
    made = before + 1;
    run(2.4);
    EXPECT_EQ(made, before + 1) << "no automatic burst until 2.5 s after the lift";
    // Brings the wait to 2.55 s, just past the 2.5 s delay.
    run(0.15);
    EXPECT_EQ(made, before + 2);
}

TEST_F(Fireworks, ADragBurstsEverySecondFrameAndARestingFingerEveryFifthOnceTheTouchIsOld) {
    struct Case {
        bool moving;
        int gap;
    };
    for (const Case c : {Case{true, 2}, Case{false, 5}}) {
        SCOPED_TRACE(c.moving ? "drag" : "rest");
        enter();
        // Sixty frames are one second, less than the 2.5 s before automatic bursts start, so each
        // burst recorded here comes from the finger. The resting finger gets no input after Began
        // and simply stays down.
        const auto at = burstFrames(60, [&](int i) {
            const engine::Vec2 p{600.0f + (c.moving ? 4.0f * static_cast<float>(i) : 0), 500};
            if (i == 0)
                input().touch(0, engine::TouchPhase::Began, p);
            else if (c.moving)
                input().touch(0, engine::TouchPhase::Moved, p);
        });
        ASSERT_GE(at.size(), 3u);
        EXPECT_EQ(at[0], 0) << "the touch bursts as it begins";
        // Nothing more until 0.2 s (12 frames) have passed.
        EXPECT_GE(at[1], 12);
        // Drops the burst of frame 0, since the gap after it is the initial wait and not the
        // steady rhythm.
        const std::vector<int> later(at.begin() + 1, at.end());
        for (int gap : gaps(later)) EXPECT_EQ(gap, c.gap);
        input().touch(0, engine::TouchPhase::Ended, {600, 500});
        frame();
    }
}

TEST_F(Fireworks, AHeldMouseBurstsEveryElevenFramesOnAKeyboardDevice) {
    enter({.keyboard = true});
    input().mouseMove({700, 500});
    input().mouseButton(0, true);
    const auto at = burstFrames(60, [](int) {});
    input().mouseButton(0, false);
    ASSERT_GE(at.size(), 4u);
    // Only the spacing is fixed here, not the frame of the first burst.
    for (int gap : gaps(at)) EXPECT_EQ(gap, 11);
}

TEST_F(Fireworks, VibrationGrowsWithTheFingersAndNeverRunsWhenTheChildTurnedItOff) {
    struct Case {
        int fingers;
        const char* value;
        std::int64_t pulse;  // 0: none
    };
    // Only the value "0" leaves vibration on; "1" and "2" both silence it. One, three and six
    // fingers give pulses of 30, 40 and 50.
    const Case cases[] = {{1, "0", 30}, {3, "0", 40}, {6, "0", 50}, {1, "1", 0}, {3, "2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fingers) + " fingers, value " + c.value);
        enter({.vibration = c.value});
        for (int f = 0; f < c.fingers; ++f)
            input().touch(f, engine::TouchPhase::Began, {300.0f + 200.0f * f, 500});
        EXPECT_TRUE(frame());
        if (c.pulse == 0) {
            EXPECT_TRUE(vibrator->pulses.empty());
            continue;
        }
        ASSERT_FALSE(vibrator->pulses.empty());
        // The number of pulses is left open; each one must have the length for the full finger
        // count, as all fingers go down before the same frame.
        for (std::int64_t p : vibrator->pulses) EXPECT_EQ(p, c.pulse);
    }
}

TEST_F(Fireworks, WhileTheCloseControlIsPressedNothingBursts) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "mouse held" : "touches");
        enter({.keyboard = keyboard});
        GamePlayClose::isClosePressed = true;
        // Half a second is too short for an automatic burst, so this covers input alone. The same
        // kind of drag bursts on frame 0 when the close control is not pressed.
        const auto at = burstFrames(30, [&](int i) {
            if (keyboard && i == 0) {
                input().mouseMove({700, 500});
                input().mouseButton(0, true);
            } else if (!keyboard) {
                input().touch(0, i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved,
                              {600.0f + 3.0f * static_cast<float>(i), 500});
            }
        });
        EXPECT_TRUE(at.empty());
        // The flag is static and outlives the harness; left true, it would silence the next pass
        // and later tests.
        GamePlayClose::isClosePressed = false;
    }
}

TEST_F(Fireworks, ASmallScreenBurstsAtItsCentreOnTheNarrowAxis) {
    struct Case {
        int width, height;
        bool centreX, centreY;
    };
    // The margins seen at 1920 x 1080 are 100 at the low edges, 100 at the right and 70 at the
    // top. A width of 200 leaves x the empty range [100, 100), and a height of 170 does the same
    // for y, so the centre is used: x = 100 or y = 85. The wide axis is not checked.
    const Case cases[] = {{200, 1080, true, false}, {1920, 170, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        enter();
        // The window backend's screen; headless runs have none until a test sets one.
        auto screen = std::make_shared<engine::Screen>();
        screen->setSize(c.width, c.height);
        h().engine().services().set<engine::Screen>(screen);
        run(2.6);
        ASSERT_EQ(made, 1);
        const engine::Vec3 centre =
            worldOf({static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
        if (c.centreX) {
            EXPECT_NEAR(mode->currPos.x, centre.x, 1e-3);
        }
        if (c.centreY) {
            EXPECT_NEAR(mode->currPos.y, centre.y, 1e-3);
        }
    }
}

TEST_F(Fireworks, NoTemplatesOrSoundsMeanNoBurstAndNoSound) {
    enter();
    mode->lstAudioToPlay.clear();
    run(2.6);
    EXPECT_EQ(made, 1) << "a burst without a sound";
    EXPECT_EQ(mode->SoundCount, 0);
    mode->particleArray.clear();
    // Two seconds span at least two automatic intervals of 0.75 s, so an unchanged count shows
    // that bursts stopped once the templates were gone.
    run(2);
    EXPECT_EQ(made, 1);
}

}  // namespace
