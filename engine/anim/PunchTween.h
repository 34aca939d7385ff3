#pragma once

#include <vector>

#include "engine/anim/PropertyTween.h"

namespace engine {

// A push of a vector property that swings back and forth around where it was and settles
// there: `vibrato` swings a second, each shorter and weaker than the last, each swing back
// reaching `elasticity` (0..1) of the push. Every swing is eased on its own.
class PunchTween : public PropertyTween<Vec3> {
  public:
    PunchTween(Tweens& owner, Getter getter, Setter setter, Vec3 punch, double duration,
               int vibrato, float elasticity);

  protected:
    void apply(double position, std::int64_t loop) override;

  private:
    std::vector<Vec3> offsets_;      // from the start value, one per swing; the last is zero
    std::vector<double> durations_;  // of each swing, summing to the duration
};

}  // namespace engine
