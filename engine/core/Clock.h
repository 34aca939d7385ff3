#pragma once

#include <cstdint>

namespace engine {

// The one clock of an engine: scaled game time, unscaled real time since start-up and the
// frame count. Kept in doubles; headless runs step it by a fixed frame.
class Clock {
  public:
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double realtimeSinceStartup() const { return realtime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    std::int64_t frameCount() const { return frame_; }

    // Game time never jumps by more than this in one frame (a stalled window must not
    // fast-forward every delay at once).
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    void advance(double realSeconds) {
        if (realSeconds < 0) realSeconds = 0;
        unscaledDelta_ = realSeconds;
        realtime_ += realSeconds;
        double game = realSeconds < kMaximumDeltaTime ? realSeconds : kMaximumDeltaTime;
        deltaTime_ = game * timeScale_;
        time_ += deltaTime_;
        ++frame_;
    }

  private:
    double time_ = 0;
    double deltaTime_ = 0;
    double unscaledDelta_ = 0;
    double realtime_ = 0;
    double timeScale_ = 1;
    std::int64_t frame_ = 0;
};

}  // namespace engine
