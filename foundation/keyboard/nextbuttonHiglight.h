#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// Keyboard behaviour of the gameplay screen's next button (beside its button): any arrow gives
// the selection back to the next button; the Chromebook return key and the toolkit's submit
// only remove the frame (this component does not press the button: a screen navigator does).
// Pausing the app deselects the button; resuming selects it again 0.2 s later.
class nextbuttonHiglight : public engine::Component, public engine::ISubmitHandler {
  public:
    // Selects the button on this object and frames it (keyboard mode). Also the delayed call
    // "SelectthisObject"; the gameplay screen calls it when it starts the next button's
    // attention animation.
    void SelectthisObject();
    // The toolkit's submit notification: removes the frame (keyboard mode).
    void OnSubmit(engine::BaseEventData& eventData);
    void onSubmit(engine::BaseEventData& eventData) override { OnSubmit(eventData); }

  protected:
    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
};
