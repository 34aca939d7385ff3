#pragma once

#include "engine/core/Component.h"

// The content of a play mode that is not built yet: like every mode, it shows the gameplay
// screen's close control when it starts, so that a child without a back key can leave it.
class PlaceholderMode : public engine::Component {
  protected:
    void start() override;
};
