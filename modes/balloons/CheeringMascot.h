#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Object;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// What the lion and the rabbit of the balloon and fruit games share: a cheer counts on the
// app-wide cheer counter (good job on odd counts, well done on even ones, which start it over),
// speaks after 0.3 s, and rides the mascot in at the bottom right on its skateboard; when the
// ride ends it slides out to the right. The ride's look: the picture `rider` follows
// `rideCurve` (its x offset over the ride's time) while "Enter_With_Board" plays.
class CheeringMascot : public engine::Component {
  public:
    static constexpr const char* kEnterWithBoard = "Enter_With_Board";
    enum class TRANSITION_STATE { sketboard = 0, jumpFly = 2, ShowBoard = 3 };

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Object> rectTransform;
    engine::Ref<engine::Object> rider;
    engine::AnimationCurve rideCurve;
    TRANSITION_STATE transitionState = TRANSITION_STATE::sketboard;

    void PlaySound(std::shared_ptr<const engine::AudioClip> _clip, float _delay);

  protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // One cheer, the rectangle anchored at the bottom right at x `enterX`.
    void cheer(float enterX);
    // The lion also asks for the ShowBoard state at the end of the ride.
    virtual bool endsRide() const { return true; }

  private:
    engine::Co playAfter(std::shared_ptr<const engine::AudioClip> clip, double delay);
    void onAnimationComplete(engine::TrackEntry& entry);
    float rideX_ = 0;
};
