/*
 * Checks how queued input events turn into per-frame state for keys, mouse, touches and typed
 * text. Calls such as pressKey or touch only queue an event, and the next engine step applies it,
 * so tests queue, call frame and then read. Events are applied in order, and one that would hide
 * an earlier change waits for a later frame along with those behind it.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine, since members are initialised in order of declaration and install
    // needs a built engine.
    Input& input = Input::install(engine);
    void frame() { engine.step(1.0 / 60); }
};

// What one key should read in one frame: down and up mark the frame of the change, held the state
// between them.
struct KeyFrame {
    bool down, held, up;
};

void expectKey(const Input& in, int code, KeyFrame want, int frameNo) {
    EXPECT_EQ(in.getKeyDown(code), want.down) << "frame " << frameNo;
    EXPECT_EQ(in.getKey(code), want.held) << "frame " << frameNo;
    EXPECT_EQ(in.getKeyUp(code), want.up) << "frame " << frameNo;
}

TEST_F(InputTest, ScriptedKeyIsDownOneFrameAndUpTheNext) {
    input.key(KeyCode::Escape);
    EXPECT_FALSE(input.getKey(KeyCode::Escape)) << "nothing changes before the next frame";
    // One call to key queues both a press and a release. They land on frames 0 and 1, and frame 2
    // shows that the up mark does not linger.
    const KeyFrame frames[] = {{true, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 3; ++i) {
        frame();
        expectKey(input, int(KeyCode::Escape), frames[i], i);
        EXPECT_EQ(input.anyKeyDown(), i == 0);
    }
}

TEST_F(InputTest, HeldKeyIsDownOnlyOnItsFirstFrame) {
    input.pressKey(10);  // the extra submit code has no name of its own
    frame();
    expectKey(input, 10, {true, true, false}, 0);
    input.pressKey(10);  // a repeat while held is not a new press
    for (int i = 1; i < 4; ++i) {
        frame();
        expectKey(input, 10, {false, true, false}, i);
        EXPECT_TRUE(input.anyKey());
        EXPECT_FALSE(input.anyKeyDown());
    }
    // The release is seen on frame 4, where the key already reads as not held while its up mark is
    // set.
    input.releaseKey(10);
    frame();
    expectKey(input, 10, {false, false, true}, 4);
    EXPECT_FALSE(input.getKey(KeyCode::Return)) << "10 is not Return (13)";
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSplitInOrder) {
    // A quick stroke of A, then B pressed, all before one frame: A is seen down, then up
    // together with B going down.
    input.pressKey(KeyCode::A);
    input.releaseKey(KeyCode::A);
    input.pressKey(KeyCode::B);
    frame();
    EXPECT_TRUE(input.getKeyDown(KeyCode::A));
    // B has not changed in this frame, yet its press waits because A's release is queued ahead of
    // it.
    EXPECT_FALSE(input.getKey(KeyCode::B));
    frame();
    EXPECT_TRUE(input.getKeyUp(KeyCode::A));
    EXPECT_TRUE(input.getKeyDown(KeyCode::B));
}

TEST_F(InputTest, MouseTapAndMoves) {
    // Queues a press and a release of button 0 at this point, which take one frame each.
    input.tap({120, 40});
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.anyKeyDown()) << "a mouse button counts as a key, as on the platform";
    EXPECT_EQ(input.mousePosition(), (Vec2{120, 40}));
    // A move queued after the release waits a frame, so the release is seen where it was made.
    input.mouseMove({300, 40});
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{120, 40}));
    frame();
    EXPECT_EQ(input.mousePosition(), (Vec2{300, 40}));

    input.mouseButton(0, true);
    // A move behind a press waits too, so the press is seen at the old position (300, 40) and the
    // move one frame later.
    input.mouseMove({400, 40});
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{300, 40}));
    frame();
    EXPECT_EQ(input.mousePosition(), (Vec2{400, 40}));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButton(7)) << "unknown buttons read as up";
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    input.touch(3, TouchPhase::Began, {10, 10});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    // The argument of getTouch is an index into the current touches, not a finger id: finger 3 is
    // at index 0.
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    input.touch(3, TouchPhase::Moved, {15, 10});
    input.touch(3, TouchPhase::Moved, {25, 12});
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).position, (Vec2{25, 12}));
    // The delta runs from the last frame's position (10, 10) to (25, 12), so the steps (5, 0) and
    // (10, 2) give (15, 2).
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{15, 2})) << "moves within a frame add up";
    input.touch(3, TouchPhase::Ended, {25, 12});
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame so that it can be seen, then drops out.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    // Began is just the default phase here, so callers must check touchCount before they trust a
    // phase.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began) << "out of range reads a default touch";

    // A finger that lands and lifts between two frames is seen down, then up.
    input.touch(4, TouchPhase::Began, {1, 1});
    input.touch(4, TouchPhase::Ended, {1, 1});
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TypedTextLastsOneFrameWithoutControlCharacters) {
    input.typeText("ab\b\n");
    // Text from several calls before one frame is joined. The two UTF-8 bytes of this letter must
    // pass the filter that drops backspace and line feed.
    input.typeText("\xC3\xA9");  // é
    frame();
    EXPECT_EQ(input.inputString(), "ab\xC3\xA9");
    frame();
    EXPECT_EQ(input.inputString(), "");
}

TEST(KeyCodeTest, NamesAndPlatformCodes) {
    struct Case {
        const char* name;
        std::optional<int> code;
    };
    // Letters map to their lower-case ASCII codes, so "A" is 97. An empty code means the name must
    // be unknown: matching is case-sensitive, "Alpha10" is past the last digit and "Keypad" lacks
    // one.
    const Case cases[] = {
        {"Escape", 27},   {"Return", 13},     {"KeypadEnter", 271}, {"Backspace", 8},
        {"Tab", 9},       {"Space", 32},      {"LeftShift", 304},   {"RightShift", 303},
        {"UpArrow", 273}, {"DownArrow", 274}, {"LeftArrow", 276},   {"RightArrow", 275},
        {"Alpha0", 48},   {"Alpha9", 57},     {"Keypad0", 256},     {"Keypad9", 265},
        {"A", 97},        {"Z", 122},         {"escape", {}},       {"Alpha10", {}},
        {"", {}},         {"Keypad", {}},     {"LineFeed", 10},
    };
    for (const Case& c : cases) {
        auto k = keyCodeFromName(c.name);
        // Both sides are made optional ints, so a name that is not found compares as nullopt
        // instead of being dereferenced.
        EXPECT_EQ(k ? std::optional<int>(int(*k)) : std::nullopt, c.code) << c.name;
    }
}

}  // namespace
