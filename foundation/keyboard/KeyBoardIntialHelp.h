#pragma once

#include "engine/core/Component.h"

// The keyboard help popup "KeyBoardIntialHelp", shown once per launch on keyboard devices
// before the launch-counted first-run help. The first key or mouse button pressed while it is
// the top screen closes it through the back step (ignored while the input gate is closed) and
// closes the gate for 0.5 s; when it is hidden the postponed first-run help runs
// (`KeyboardLinks::InitialHelp`).
class KeyBoardIntialHelp : public engine::Component {
  protected:
    void start() override;
    void update() override;
    void onDisable() override;
};
