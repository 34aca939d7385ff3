#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The lion that dances beside the colour piano: three dances in an endless cycle, driven by the
// completion of each animation; keys entered on the lion piano change the path at three
// decision points. It commands the rabbit through PianoModeRabbitSpine::Instance, and dances
// alone when there is none.
class LionPianoModeSpineController : public engine::Component {
  public:
    enum class LIONSTATE { Idle = 0, Pointing = 1, Dance = 2, Pointing1 = 3 };

    engine::Ref<engine::SkeletonAnimation> LionSpineSkeletonGraphics;
    int DanceLoopCount = 0;
    int EvenCount = 0;
    bool isPianoClick = false;
    LIONSTATE Lion_State = LIONSTATE::Idle;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void play(const std::string& animation);
    void slideX(float x);
    void onComplete(engine::TrackEntry& entry);
    // The loop of a dance: `count` plays in all, plain and "_EB" by turns; then `done`.
    void loopOrEnd(const std::string& loop, int last, void (LionPianoModeSpineController::*done)());
    void reverse1();
    void reverse3();
    void returnToIdle();
    void secondDance();
    engine::Co LionStartDanceLoopSecond();
    engine::Co SetLionAtIdlePoistion();
    // The step from "Dance_Reverse_2" back to "Saying_Hiii" is running; a hidden panel cuts
    // it, and showing the panel finishes it.
    bool idleReturnPending_ = false;
};
