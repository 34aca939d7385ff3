#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"

namespace engine {

// A skeletal animation on an object: skeleton data by resource path and an AnimationState
// advanced by the game clock each frame while the component is shown. When it wakes it loads
// the data and, when a starting animation is named, plays it on track 0.
class SkeletonAnimation : public Component {
  public:
    std::string skeletonDataPath;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    Status loadSkeleton(const std::string& path);
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return animationState_.data(); }
    bool hasAnimation(std::string_view name) const { return animationState_.hasAnimation(name); }

    AnimationState& animationState() { return animationState_; }
    const AnimationState& animationState() const { return animationState_; }

  protected:
    void awake() override;
    void update() override;

  private:
    AnimationState animationState_;
};

}  // namespace engine
