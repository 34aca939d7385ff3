#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The rabbit that the dancing lion commands: it juggles and walks off, dances in and out, or
// skates in throwing confetti. It never drives the lion.
class PianoModeRabbitSpine : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<PianoModeRabbitSpine>> Instance;

    engine::Ref<engine::SkeletonAnimation> RabbitSpineSkeletonGraphics;
    int loopCountjuggling = 0;
    int DanceLoopCount = 0;

    void CallRabbitJuggling();
    void RabbitStartDanceLoop();
    void RabbitConffettiLoop();
    // Back at (800, 220) with the juggling count reset; the animation and any slide go on.
    void ResetRabbitValue();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void play(const std::string& animation);
    void slideX(float x, double seconds, bool linear);
    void place(float x, float y);
    void onComplete(engine::TrackEntry& entry);
    engine::Co RabbitReverseGoAnimation();
};
