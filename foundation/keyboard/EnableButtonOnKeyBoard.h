#pragma once

#include "engine/core/Component.h"

// On a button meant for keyboard users: each time it is shown in keyboard mode it enables the
// button on its own object. Outside keyboard mode the button keeps its state from the stage or
// template.
class EnableButtonOnKeyBoard : public engine::Component {
  protected:
    void onEnable() override;
};
