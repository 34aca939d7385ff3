#pragma once

#include <cstdint>

namespace engine {

// The device's vibration motor. Whether to vibrate at all is the caller's decision (a child's
// setting); this only carries out the pulse. Every pulse is traced here, whichever form of the
// service carries it out.
class Vibrator {
  public:
    virtual ~Vibrator() = default;

    virtual bool hasVibrator() const = 0;
    void vibrate(std::int64_t milliseconds);

  protected:
    virtual void pulse(std::int64_t milliseconds) = 0;
};

}  // namespace engine
