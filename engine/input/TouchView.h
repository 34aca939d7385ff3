#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// The fingers of a frame as a touch screen reports them: the real touches, or, while no finger
// is down, the left mouse button as finger 0 (began on its press, moved or resting while held,
// ended on its release). So a game written for fingers plays with a mouse on a desktop and with
// a script's taps and drags. Read once per frame: `update` works out the mouse finger's phase.
class TouchView {
  public:
    void update(const Input& input);

    int touchCount() const { return int(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    std::vector<Touch> touches_;
    bool mouseFinger_ = false;
    Vec2 lastMouse_;
};

}  // namespace engine
