/*
 * A cheering mascot reached through a class-wide reference, which a later one leaves alone while
 * the first is alive; it cheers with 110.
 */
#pragma once

#include "engine/core/ClassWide.h"
#include "modes/balloons/CheeringMascot.h"

// The rabbit of the balloon and fruit games.
class rabbitSpineForBalloonModeGameplay : public CheeringMascot {
  public:
    static inline engine::ClassWide<engine::Ref<rabbitSpineForBalloonModeGameplay>> Instance;
    void rabbitWellDone() { cheer(110); }

  protected:
    void awake() override {
        if (!Instance->get()) Instance = engine::Ref<rabbitSpineForBalloonModeGameplay>(this);
    }
};
