#pragma once

#include <cstdint>

#include "foundation/screens/Singleton.h"

namespace engine {
class Vibrator;
}

// Vibrates the device for a number of milliseconds (the toy phone's incoming calls,
// fireworks). Whether to vibrate at all is the caller's decision from the child's
// "isFireworkVibration". On a device without a vibrator the pulse is skipped.
class VibationController : public Singleton<VibationController> {
  public:
    // The device's vibrator service, fetched at start (none on a device without one).
    engine::Vibrator* vibrator = nullptr;

    void Vibrate(std::int64_t milliseconds);

  protected:
    void start() override;

  private:
    // The service, fetched now if the start step has not run yet; none without a motor.
    engine::Vibrator* motor();
    bool reportedMissing_ = false;
};
