/*
 * Fills the frame's touch list from the real touches when there are some, otherwise from the left
 * mouse button, carrying a flag and the last mouse position between calls to tell press, hold and
 * release apart.
 */
#include "engine/input/TouchView.h"

namespace engine {

void TouchView::update(const Input& input) {
    touches_.clear();
    if (input.touchCount() > 0) {
        // Real fingers take over; a mouse press that was standing in for one just ends.
        mouseFinger_ = false;
        touches_ = input.touches();
        return;
    }
    const Vec2 at = input.mousePosition();
    Touch t;
    t.fingerId = 0;
    t.position = at;
    if (input.getMouseButtonDown(0)) {
        t.phase = TouchPhase::Began;
        mouseFinger_ = true;
    } else if (!mouseFinger_) {
        // A button held without a press seen here, or since real fingers took over, yields no
        // touch.
        return;
    } else if (input.getMouseButtonUp(0) || !input.getMouseButton(0)) {
        t.phase = TouchPhase::Ended;
        mouseFinger_ = false;
    } else {
        t.deltaPosition = {at.x - lastMouse_.x, at.y - lastMouse_.y};
        const bool still = t.deltaPosition.x == 0 && t.deltaPosition.y == 0;
        t.phase = still ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    lastMouse_ = at;
    touches_.push_back(t);
}

}  // namespace engine
