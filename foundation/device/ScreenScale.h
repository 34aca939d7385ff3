#pragma once

#include "engine/core/Math.h"
#include "foundation/device/ResolutionAdapter.h"

// Shrinks an object on tall screens in proportion to the aspect ratio (1.6 is full size);
// wide and normal screens get `wideScreenScale`.
class ScreenScale : public ResolutionAdapter {
  public:
    engine::Vec3 wideScreenScale{1, 1, 1};

  protected:
    void applyForScreen() override;
};
