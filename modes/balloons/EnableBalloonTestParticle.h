#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// The first stage of a two-stage balloon effect, on a pooled effect with a despawner: 8 s after
// it is shown it asks the despawner to send it back; hidden, it switches its emission (and its
// coloured parts') back on, so the pool hands it out whole.
class EnableBalloonTestParticle : public engine::Component {
  public:
    static constexpr const char* kBalloonDisable = "BalloonDisable";

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Co balloonDisable();
};
