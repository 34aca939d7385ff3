#pragma once

#include "engine/core/Math.h"
#include "foundation/device/ResolutionAdapter.h"

namespace engine {
class Object;
}

// Scales a particle effect like ScreenScale (on all three axes), then hands the root's scale
// to every descendant, so that the scales multiply down the effect.
class ParticleScaler : public ResolutionAdapter {
  public:
    engine::Vec3 wideScreenScale{1, 1, 1};

    // Every descendant of `root`, at any depth, takes the root's local scale.
    void ResolutionChange(engine::Object* root);

  protected:
    void applyForScreen() override;
};
