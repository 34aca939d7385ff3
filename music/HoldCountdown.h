#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Object;
class Tween;
}  // namespace engine

// The course of a 3.5 s adult hold, shared by the music room's lock and the rhymes player's two
// buttons: the held control is lifted over the countdown (its canvas sorts on its own at order
// 5 until the clearing), the ring "Loading_2" fills over the
// hold, the count "Loading_1/Text" shows 3, 2, 1, and the clearing puts everything back. The
// owner schedules its own action and decides when to clear; the countdown runs as the owner's
// timed sequence "DisplayChangeLanguageCount".
class HoldCountdown {
  public:
    static constexpr double kHoldSeconds = 3.5;
    static constexpr double kClearAfterRelease = 1.5;
    static constexpr const char* kCountdown = "DisplayChangeLanguageCount";

    HoldCountdown(engine::Component& owner, int restingOrder)
        : owner_(owner), restingOrder_(restingOrder) {}

    // The object holding "Loading_1" and "Loading_2" (none while no countdown popup exists).
    void setDisplay(engine::Object* display);
    engine::Object* display() const { return display_.get(); }
    engine::Object* held() const { return held_.get(); }

    // A press: `pressed` is lifted above the display (sorting order 5), the count shows "3" at
    // full size, the ring restarts from empty and the countdown starts again.
    void begin(engine::Object* pressed);
    // A press that takes over a pending clearing: the ring stops where it is and empties.
    void emptyRing();
    // A release: the count stops where it is.
    void stopCount();
    // The clearing: ring emptied, count hidden, the held control back at its resting order.
    void clear();

  private:
    engine::Object* part(const char* path) const;
    engine::Co count();

    engine::Component& owner_;
    int restingOrder_;
    engine::Ref<engine::Object> display_;
    engine::Ref<engine::Object> held_;
    engine::Ref<engine::Tween> ring_;
    bool heldOverride_ = false;
};
