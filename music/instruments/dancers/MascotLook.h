#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class SkeletonAnimation;
}  // namespace engine

// How a mascot looks in the window while its skeleton data is a stand-in: its picture takes a
// simple keyframed pose per animation (a bob for the dances, a sway for the loops, a lean for
// pointing, a bounce for the entry), computed from the animation's time on track 0.
class MascotLook : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Object> picture;

  protected:
    void lateUpdate() override;
};
