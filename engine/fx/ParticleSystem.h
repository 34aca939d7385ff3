#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// A particle effect's timing (headless: no particles are drawn). It emits for `duration`
// seconds (over and over when looping); its last particles live `startLifetime` more, so it
// is alive until then. Play and stop reach the systems below it too, unless told otherwise.
// With playOnAwake it plays each time it is shown; hiding it clears it.
class ParticleSystem : public Component {
  public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    Color startColor = Color::white();
    bool emissionEnabled = true;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;

    // Starts from the beginning unless it is emitting already.
    void play(bool withChildren = true);
    // Stops emitting; what was emitted lives out its lifetime, unless `clear`.
    void stop(bool withChildren = true, bool clear = false);

    // Playing: started and neither stopped nor fully ended.
    bool isPlaying() const { return phase_ != Phase::Stopped && !stopCalled_; }
    bool isEmitting() const { return phase_ == Phase::Emitting; }
    bool isStopped() const { return phase_ == Phase::Stopped; }
    // Emitting, or particles still live (here or, with `withChildren`, below).
    bool isAlive(bool withChildren = true) const;
    // Seconds into the current emission cycle.
    double time() const { return time_; }

    // Raised when the effect has fully ended: nothing emits and no particle is left.
    engine::Event<> onStopped;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    enum class Phase { Stopped, Emitting, Draining };
    void playSelf();
    void stopSelf(bool clear);
    void beginDraining(double alreadyPassed);
    void finish();

    Phase phase_ = Phase::Stopped;
    double time_ = 0;
    double drainLeft_ = 0;
    bool emitted_ = false;
    bool stopCalled_ = false;
};

}  // namespace engine
