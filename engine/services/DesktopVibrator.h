#pragma once

#include "engine/services/Vibrator.h"

namespace engine {

// A desktop has no motor: pulses are dropped.
class DesktopVibrator : public Vibrator {
  public:
    bool hasVibrator() const override { return false; }
    void vibrate(std::int64_t milliseconds) override {}
};

}  // namespace engine
