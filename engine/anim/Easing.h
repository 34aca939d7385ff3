#pragma once

namespace engine {

// Easing curves: each maps the linear progress t in [0, 1] to an eased progress, 0 at t = 0 and
// 1 at t = 1 (back and elastic overshoot in between). Tweens that name none use OutQuad.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The back curves' overshoot and the elastic curves' amplitude.
inline constexpr float kEaseOvershoot = 1.70158f;
// The elastic curves' period, as a fraction of the duration (InOut uses 1.5 times it).
inline constexpr float kElasticPeriod = 0.3f;

// The eased progress; t outside [0, 1] is clamped.
float ease(Ease curve, float t);

}  // namespace engine
