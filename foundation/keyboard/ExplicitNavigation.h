#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}

// A light keyboard navigator for a screen with one first control (keyboard mode only). It
// selects `Firstselectable` 0.6 s after its first start (after every showing with
// `isCallFromGamePlay`, for content shown and hidden repeatedly inside the gameplay screen)
// and keeps the frame on whatever the toolkit's own navigation selects while its object's name
// is the top screen. The Chromebook return key submits the selected button, else drop-down,
// else input field (toggles are not submitted here). A mouse button removes the frame; so does
// hiding; the app's resume selects the first control again.
class ExplicitNavigation : public engine::Component {
  public:
    engine::Ref<engine::Selectable> Firstselectable;
    bool isCallFromGamePlay = false;

    // Selects the first control and frames it. Also the delayed call "SelectFirstSelectable".
    void SelectFirstSelectable();
    // Frames the selected object when it is a control, else selects the first one.
    void HandleHotKeySelect();

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
};
