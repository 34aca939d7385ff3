#pragma once

#include "foundation/screens/Singleton.h"

namespace engine {
class Object;
}

// The shared press bounce of a tapped control and a few attention animations, all tweens on
// the object's own scale, height and turn. Nothing here blocks input: a caller that must not
// be tapped twice closes the input gate itself. A second bounce on a bouncing control does not
// stop the first; the later one wins each frame until both have ended.
class CommonAnimationController : public Singleton<CommonAnimationController> {
  public:
    // A press bounce's shape: down to `squash` in `squashTime`, then, side by side, the height
    // up to `peakY` in `riseY` and back to 1 in `settleY`, and the width up to `peakX` in
    // `riseX` and back to 1 in `settleX`.
    struct BounceShape {
        float squash;
        double squashTime;
        float peakY;
        double riseY, settleY;
        float peakX;
        double riseX, settleX;
    };
    // Plays a bounce on the object's scale after `delay`, as one timeline that ends with it.
    static void Bounce(engine::Object& o, float delay, const BounceShape& shape);

    // Squash to 0.96, then stretch: height to 1.1 and back, width to 1.07 and back; 0.3 s after
    // `SetDelay`. The depth stays 0.96.
    void Object_Scale_Animation(engine::Object* thisTransform, float SetDelay);

    // Rise, tilt +3°/-3° and settle; for binding to controls in the stage.
    void Object_Shake_Move_Rotate_Animation(engine::Object* thisTransform);
    // Grow, tilt +3°/-3° and settle.
    void Object_Shake_Rotate_Animation(engine::Object* thisTransform);
    // The object's text fades in while the object swells and settles.
    void Text_Object_Scale_Fading_Animation(engine::Object* thisTransform);
    // A questioning wobble: rise, grow and tilt back and forth, then settle.
    void Object_Question_Shake_Animation(engine::Object* thisTransform, float SetDelay);

  protected:
    void start() override;
};
