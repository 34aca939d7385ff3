#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class EventSystem;
class Object;

// What every UI event carries. A handler that `use()`s an event keeps it from doing its default
// (an input field that takes the arrow keys stops them moving the selection).
struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (a mouse button or a finger) as the event system tracks it from press to release.
// Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData : BaseEventData {
    // Mouse buttons are -1 (left), -2 (right), -3 (middle); fingers are their finger ids.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta;  // since the previous frame
    Vec2 pressPosition;
    Vec2 scrollDelta;

    Ref<Object> pointerCurrentRaycast;  // the topmost raycast target under the pointer
    Ref<Object> pointerPressRaycast;    // the one under it when it was pressed
    Ref<Object> pointerEnter;           // the hit object the pointer is over
    std::vector<Ref<Object>> hovered;   // it and its parents, that got the enter
    Ref<Object> pointerPress;           // the object that took the press (down or click handler)
    Ref<Object> rawPointerPress;        // the hit object at the press
    Ref<Object> lastPress;
    Ref<Object> pointerDrag;  // the object that takes drags from this press

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1;  // real time of the last press

    bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool isScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A navigation move from the arrow keys.
struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vec2 moveVector;
};

}  // namespace engine
