#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// The second stage of a two-stage balloon effect: 3 s after it is shown it stops the emission
// of its sibling "balloon-test" (and that one's coloured parts), and 1 s later shows its own
// child "balloon".
class EnableBalloonParticle : public engine::Component {
  public:
    static constexpr const char* kBalloonEnable = "BalloonEnable";

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Co balloonEnable();
};

// Emission on or off for an effect object and its coloured parts "balloon-orange",
// "balloon-violet" and "balloon-yellow".
void setBalloonEmission(engine::Object* effect, bool on);
