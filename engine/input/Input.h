#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame, in screen pixels (origin bottom-left, y up).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse and touch state of the current frame. Backends (and scripts) feed events at
// any time; they are applied at the start of the next frame, so that "went down this frame"
// holds for exactly one frame. A press and its release that arrive between the same two frames
// are split over two frames (down in one, up in the next), so a quick tap or key stroke is
// never lost and is seen the way a child's slow one is.
class Input {
  public:
    // The engine's input service, created (with its frame hook) on first use.
    static Input& install(Engine& engine);
    static Input* of(const Engine& engine);

    // --- reading ---
    bool getKeyDown(KeyCode key) const { return getKeyDown(int(key)); }
    bool getKey(KeyCode key) const { return getKey(int(key)); }
    bool getKeyUp(KeyCode key) const { return getKeyUp(int(key)); }
    bool getKeyDown(int code) const;
    bool getKey(int code) const;
    bool getKeyUp(int code) const;
    // Keys and mouse buttons both count, as on the platform.
    bool anyKeyDown() const;
    bool anyKey() const;
    // The text typed this frame (UTF-8, printable characters only).
    const std::string& inputString() const { return inputString_; }

    // Mouse buttons: 0 left, 1 right, 2 middle.
    bool getMouseButtonDown(int button) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // Whether a mouse has reported anything yet (a touch-only device has no pointer to hover).
    bool mousePresent() const { return mousePresent_; }
    Vec2 mouseScrollDelta() const { return scrollDelta_; }

    int touchCount() const { return int(touches_.size()); }
    // A copy of the touch at `index`; a default touch when out of range.
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // --- feeding (applied at the start of the next frame) ---
    void pressKey(KeyCode key) { pressKey(int(key)); }
    void releaseKey(KeyCode key) { releaseKey(int(key)); }
    void pressKey(int code);
    void releaseKey(int code);
    void typeText(std::string_view utf8);
    void mouseMove(Vec2 screenPosition);
    void mouseButton(int button, bool down);
    void mouseScroll(Vec2 delta);
    // A finger's Began, Moved, Ended or Canceled; fingers not reported in a frame are Stationary.
    void touch(int fingerId, TouchPhase phase, Vec2 screenPosition);

    // --- scripted source ---
    // The mouse moves to the point; the left button goes down on the next frame and up on the
    // one after.
    void tap(Vec2 screenPoint);
    // The key goes down on the next frame and up on the one after.
    void key(KeyCode key) { this->key(int(key)); }
    void key(int code);

    // Applies what was fed since the previous frame; run by the frame hook.
    void beginFrame();

  private:
    struct Fed {
        enum class Kind { KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, Scroll, Touch };
        Kind kind = Kind::KeyDown;
        int code = 0;  // key code, mouse button or finger
        Vec2 point;
        TouchPhase phase = TouchPhase::Began;
        std::string text;

        static Fed of(Kind kind, int code = 0, Vec2 point = {}) {
            Fed e;
            e.kind = kind;
            e.code = code;
            e.point = point;
            return e;
        }
    };
    // Applies one event; false when it must wait for the next frame.
    bool apply(const Fed& e);
    Touch* findTouch(int fingerId);
    static bool validButton(int button) { return button >= 0 && button < 3; }

    std::deque<Fed> pending_;
    std::vector<int> held_, down_, up_;
    bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
    bool mousePresent_ = false;
    Vec2 mousePosition_;
    Vec2 scrollDelta_;
    std::string inputString_;
    std::vector<Touch> touches_;
    std::vector<int> touchesBegan_, touchesEnded_;  // finger ids, this frame
};

}  // namespace engine
