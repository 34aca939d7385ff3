#pragma once

#include "engine/services/Vibrator.h"

namespace engine {

// A desktop has no motor. It stands in for the phone's, so that the app vibrates as it would
// on a phone: the pulse is accepted, felt by nobody, and shown by the trace.
class DesktopVibrator : public Vibrator {
  public:
    bool hasVibrator() const override { return true; }

  protected:
    void pulse(std::int64_t milliseconds) override {}
};

}  // namespace engine
