#pragma once

#include "engine/core/Math.h"
#include "foundation/device/ResolutionAdapter.h"

// One fixed scale for tall screens, another for wide and normal ones.
class ObjectScale : public ResolutionAdapter {
  public:
    engine::Vec3 TallScreenScale{1, 1, 1};
    engine::Vec3 WideScreenScale{1, 1, 1};

  protected:
    void applyForScreen() override;
};
