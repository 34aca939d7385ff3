#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Object;
class Tween;
}  // namespace engine

// What a play mode shows while an adult holds one of its controls for 3.5 s: the held control
// drawn above a darkening overlay (its canvas at sorting order 5, 3 at rest), a ring that fills
// in 3.5 s ("Loading_2", a filled image) and a count of 3, 2, 1 ("Loading_1/Text") at 0.2,
// 1.2 and 2.2 s. The overlay is the mode's "Loading_Panel" with a canvas that is off at rest.
// The count runs as a timed sequence of the mode's component, under the name kCount.
class AdultHoldView {
  public:
    static constexpr const char* kCount = "DisplayChangeLanguageCount";
    static constexpr double kHoldSeconds = 3.5;

    explicit AdultHoldView(engine::Component& owner) : owner_(owner) {}

    // The overlay; a mode without one shows nothing and still times the hold.
    engine::Ref<engine::Object> panel;

    // The hold starts on `held`: overlay on, ring filling from 0, the count from "3".
    void show(engine::Object* held);
    // The finger lifted: the count stops where it is (the ring runs on until clear).
    void stopCount();
    // The ring back to empty, its fill stopped.
    void resetRing();
    // Back to rest: ring empty, overlay off, `held` (if any) back to order 3, count hidden.
    void clear(engine::Object* held);

  private:
    engine::Object* part(const char* path) const;
    engine::Co count();

    engine::Component& owner_;
    engine::Ref<engine::Tween> ring_;
};
