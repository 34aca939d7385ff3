/*
 * Plays a punch as a chain of separately eased moves between offsets from the start value. The
 * constructor works out one offset and one duration per swing, and apply() finds the swing that
 * contains the position and blends from the previous offset to its own. The end value given to the
 * base class is just a placeholder, as the offsets take its role.
 */
#include "engine/anim/PunchTween.h"

#include <algorithm>

namespace engine {

namespace {

Vec3 clampLength(Vec3 v, float maxLength) {
    const float len = v.length();
    // Also returns a zero vector before the division by its length.
    if (len <= maxLength || len <= 0) return v;
    return v * (maxLength / len);
}

}  // namespace

PunchTween::PunchTween(Tweens& owner, Getter getter, Setter setter, Vec3 punch, double duration,
                       int vibrato, float elasticity)
    : PropertyTween<Vec3>(owner, std::move(getter), std::move(setter), Vec3{}, duration) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float strength = punch.length();
    // At least two swings are needed: one out and one back to zero. A vibrato of 10 over 0.5
    // seconds gives 5.
    const int swings = std::max(2, static_cast<int>(vibrato * duration));
    const float decay = strength / static_cast<float>(swings);
    // Later swings last longer: swing i takes a share (i + 1) of the whole.
    double sum = 0;
    for (int i = 0; i < swings; ++i) {
        durations_.push_back(duration * (i + 1) / swings);
        sum += durations_.back();
    }
    // Scales the shares to fill the duration exactly. For 5 swings in 0.5 seconds the raw sum is
    // 1.5, so each is cut to a third, from about 0.033 up to 0.167.
    for (double& d : durations_) d *= sum > 0 ? duration / sum : 0;
    for (int i = 0; i < swings; ++i) {
        if (i == swings - 1) {
            offsets_.push_back({});
        } else {
            // Even swings go along the punch and odd ones against it, cut by elasticity. A punch
            // of length 1 with elasticity 0.5 and 5 swings gives 1, -0.4, 0.6, -0.2 and 0.
            if (i == 0)
                offsets_.push_back(punch);
            else if (i % 2 != 0)
                offsets_.push_back(clampLength(punch, strength * elasticity) * -1.0f);
            else
                offsets_.push_back(clampLength(punch, strength));
            strength -= decay;
        }
    }
}

void PunchTween::apply(double position, std::int64_t loop) {
    if (lostTarget() || !setter()) return;
    if (isBackwardLoop(loopType(), loop)) position = duration() - position;
    Vec3 from{};
    double at = 0;
    for (size_t i = 0; i < offsets_.size(); ++i) {
        const double end = at + durations_[i];
        // The last swing takes any remaining position, so rounding in the summed durations cannot
        // leave the property unset.
        if (position < end || i + 1 == offsets_.size()) {
            const double linear = durations_[i] > 0 ? (position - at) / durations_[i] : 1;
            const float eased = ease(easeCurve(), static_cast<float>(std::clamp(linear, 0.0, 1.0)));
            setter()(startValue() + lerp(from, offsets_[i], eased));
            return;
        }
        from = offsets_[i];
        at = end;
    }
}

}  // namespace engine
