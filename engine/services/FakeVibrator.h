#pragma once

#include <vector>

#include "engine/services/Vibrator.h"

namespace engine {

// Records every pulse length, in order.
class FakeVibrator : public Vibrator {
  public:
    bool present = true;
    std::vector<std::int64_t> pulses;

    bool hasVibrator() const override { return present; }

  protected:
    void pulse(std::int64_t milliseconds) override { pulses.push_back(milliseconds); }
};

}  // namespace engine
