#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

// Moves its object from one point to another along a line bowed sideways by a random offset,
// as a thrown item would fly. Nothing in the app starts it yet.
class Slerp : public engine::Component {
  public:
    // Seconds from start to end.
    float timeToTravel = 0.7f;
    // The largest sideways offset, in canvas units, on each axis.
    static constexpr float kMaxBow = 2.6f;

    // Flies from sPos to ePos (canvas units, as RectLayout's world positions) in timeToTravel,
    // offset at progress p by bow × sin(π p) with a bow drawn in ±kMaxBow on x and y.
    void startAnimation(engine::Vec3 sPos, engine::Vec3 ePos);

  private:
    engine::Co fly(engine::Vec3 from, engine::Vec3 to, engine::Vec3 bow);
};
