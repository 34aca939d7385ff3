#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The rabbit of a walk-on, on the template "Prefabs/Rabbit_Spine": it waits out of sight for
// 0.5 s, leans in at the right side of the menu, plays "Entry", "Intro" and "Entry", leans
// back out and destroys its own object.
class MainScreenRabbit : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<MainScreenRabbit>> Instance;

    engine::Ref<engine::SkeletonAnimation> RabbitSkeletonAnimation;
    std::string currentCharName;
    std::string currentAnimationPlaceName;
    int currentAnimationCount = 0;
    std::shared_ptr<const engine::AudioClip> Rabbit_Sound;
    std::shared_ptr<const engine::AudioClip> RabbitLaugh;

    void startCharacterAnimation(const std::string& charName,
                                 const std::string& AnimationPlaceName);
    // The second step; reached by a delayed call.
    void startCharacterAnimation();
    void endCharacterAnimation();

    void RabbitAnimationsCompleteCallbacks(engine::TrackEntry& entry);
    void RabbitAnimationsEventCallbacks(engine::TrackEntry& trackEntry, const std::string& e);

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;

  private:
    // Plays once on track 0 after clearing the tracks; false when it cannot.
    bool play(const std::string& animation);
    void playOnce(const std::shared_ptr<const engine::AudioClip>& clip);

    bool ending_ = false;
};
