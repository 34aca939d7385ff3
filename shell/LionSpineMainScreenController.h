#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The lion of the main menu on its rocking horse. Every animation plays once on track 0 and
// its completion picks the next: the idle cycle ("Sitting On Horse_1" seven times, then 3 and
// 4) or, when a walk-on is due and the main menu is on top, the greeting "Sitting On Horse_2",
// whose end ends the lion's walk-on.
class LionSpineMainScreenController : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<LionSpineMainScreenController>> Instance;

    engine::Ref<engine::SkeletonAnimation> LionSpineSkeletonGraphics;
    std::shared_ptr<const engine::AudioClip> LionIntro;
    std::shared_ptr<const engine::AudioClip> LionLaugh;
    bool isLaunch = false;
    int IdelCount = 0;
    int sequenceCount = 1;
    std::string AnimationState = "initial";

    // The lion's walk-on is due: the greeting starts at the next completion with the main menu
    // on top.
    void onMainScreenLaunchCondtition();
    void LionAnimationResetIntro();
    // Plays the greeting now; its end counts as the end of a lion walk-on.
    void LionIntroInMainscreen();
    engine::Co PlayClip(std::shared_ptr<const engine::AudioClip> CurrentClip, double Delay);

    void LionAnimationsCompleteCallbacks(engine::TrackEntry& entry);
    void LionAnimationsEventCallbacks(engine::TrackEntry& trackEntry, const std::string& e);

    static constexpr const char* kGreeting = "Sitting On Horse_2";
    static constexpr const char* kIdle = "Sitting On Horse_1";

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // Plays once on track 0. False when there is no skeleton or no such animation.
    bool play(const std::string& animation);
    void nextOfSequence();
    // A greeting that cannot play ends the lion's turn at once.
    void playGreeting();

    bool greetingPlaying_ = false;
};
