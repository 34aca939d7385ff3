#pragma once

#include <cstdint>

namespace engine {

// The device's vibration motor. Whether to vibrate at all is the caller's decision (a child's
// setting); this only carries out the pulse.
class Vibrator {
  public:
    virtual ~Vibrator() = default;

    virtual bool hasVibrator() const = 0;
    virtual void vibrate(std::int64_t milliseconds) = 0;
};

}  // namespace engine
