#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SkeletonAnimation;

// Makes a skeleton visible: each frame it poses the child objects named by the keys of the
// animation on track 0, linear between keys, holding the first key before it and the last one
// after it (so a one-shot that has ended keeps its last pose); a keyed sprite switches at its
// key. Runs headless too.
class SkeletonPose : public Component {
  public:
    // The skeleton to follow; the one on this object when not set.
    Ref<SkeletonAnimation> skeleton;

  protected:
    void awake() override;
    void lateUpdate() override;
};

}  // namespace engine
