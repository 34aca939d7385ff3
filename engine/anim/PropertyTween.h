#pragma once

#include <functional>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

// A tween of one property (a float, Vec2, Vec3 or Color) read and written through a getter and
// a setter. The start value is read when the tween starts (after its delay), unless from()
// gave one.
template <class T>
class PropertyTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Tweens& owner, Getter getter, Setter setter, T end, double duration)
        : Tween(owner, duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end) {}

    // Starts from this value instead of the property's value at the start.
    PropertyTween& from(T start) {
        start_ = start;
        hasFrom_ = true;
        return *this;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

  protected:
    void begin() override {
        if (!hasFrom_ && getter_ && !lostTarget()) start_ = getter_();
        adjust(start_, end_);
    }

    void apply(double position, std::int64_t loop) override {
        if (lostTarget() || !setter_) return;
        const double d = duration();
        double linear = d > 0 ? position / d : 1;
        if (isBackwardLoop(loopType(), loop)) linear = 1 - linear;
        const float eased = ease(easeCurve(), static_cast<float>(linear));
        if (loopType() == LoopType::Incremental && loop > 0) {
            setter_(lerp(start_, end_, eased + static_cast<float>(loop)));
        } else if (eased == 0) {
            setter_(start_);  // exact ends, so that a finished tween rests on its target
        } else if (eased == 1) {
            setter_(end_);
        } else {
            setter_(lerp(start_, end_, eased));
        }
    }

    // A chance to change the ends once the start is known (a turn the short way round).
    virtual void adjust(T& start, T& end) {}

    const Setter& setter() const { return setter_; }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool hasFrom_ = false;
};

}  // namespace engine
