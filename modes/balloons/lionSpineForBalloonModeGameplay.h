/*
 * A cheering mascot that the game reaches through a class-wide reference, taken by the first live
 * one; its ride counts as ended only in the ShowBoard state.
 */
#pragma once

#include "engine/core/ClassWide.h"
#include "modes/balloons/CheeringMascot.h"

// The lion of the balloon and fruit games.
class lionSpineForBalloonModeGameplay : public CheeringMascot {
  public:
    static inline engine::ClassWide<engine::Ref<lionSpineForBalloonModeGameplay>> Instance;
    void lionGoodJob() { cheer(100); }

  protected:
    void awake() override {
        if (!Instance->get()) Instance = engine::Ref<lionSpineForBalloonModeGameplay>(this);
    }
    bool endsRide() const override { return transitionState == TRANSITION_STATE::ShowBoard; }
};
