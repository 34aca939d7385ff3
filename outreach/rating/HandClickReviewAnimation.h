#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The pointing hand over a popup's rate button: each time its animation presses (the
// animation event "onEventTriggerCalled"), the button bounces. Hidden or gone, it leaves the
// button at its own size.
class HandClickReviewAnimation : public engine::Component {
  public:
    // The button it points at; its parent when the template names none.
    engine::Ref<engine::Object> ButtonClick;

    void onEventTriggerCalled();
    // The hint's bounce, a little slower than a press's: after `SetDelay` down to 0.95 in
    // 0.15 s, then taller to 1.07 and back (0.15 s, 0.27 s) while wider to 1.04 and back
    // (0.225 s, 0.15 s).
    void Object_Scale_Animation(engine::Object* thisTransform, float SetDelay);

  protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void settle();
};
