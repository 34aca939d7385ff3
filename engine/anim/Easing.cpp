/*
 * Computes eased progress with closed formulas and no state, so a result depends only on the curve
 * and t. ease() settles both ends first and then picks the formula; the longer elastic and bounce
 * curves have helpers above it. The two-part curves are built so that their halves meet at 0.5
 * when t is 0.5, and a change to one half must keep that joint.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

// Four parabolas of equal steepness. As 7.5625 is 2.75 squared, each one reaches exactly 1 where
// it hands over to the next: at t = 2/2.75 the second is 0.5/2.75 from its centre, giving 0.25 +
// 0.75 = 1. The added constants are the low points of the bounces.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The elastic phase shift for an amplitude of at least 1.
float elasticShift(float period) {
    // Chosen so that the sine equals -1/amplitude where the decay factor is 1, which cancels the
    // amplitude and lets the curve meet its end value. For a period of 0.3 the shift is about
    // 0.03.
    return period / kTwoPi * std::asin(1 / kEaseOvershoot);
}

float inElastic(float t) {
    // The far end of the decay is 2^-10, about 0.001, rather than zero, so the start has to be set
    // by hand.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = kElasticPeriod;
    const float s = elasticShift(p);
    t -= 1;
    return -(kEaseOvershoot * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}

float outElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = kElasticPeriod;
    const float s = elasticShift(p);
    return kEaseOvershoot * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

// Runs on a doubled clock (0..2) with a period of 1.5 × 0.3 over the whole duration.
float inOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float p = kElasticPeriod * 1.5f;
    const float s = elasticShift(p);
    // Recentres the doubled clock to -1..1. At u = 0 both branches give 0.5.
    float u = t * 2 - 1;
    if (u < 0)
        return -0.5f * (kEaseOvershoot * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
    return kEaseOvershoot * std::pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1;
}

}  // namespace

float ease(Ease curve, float t) {
    // Exact ends matter beyond clamping: PropertyTween compares the result with 0 and 1 to set the
    // precise start or end value, and InExpo would otherwise begin at about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kEaseOvershoot;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 2 * t - 2;
            return 1 - 0.5f * u * u * u * u;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case Ease::InBack:
            // Dips below zero before rising: at t = 0.5 the result is about -0.088. OutBack
            // mirrors this and passes 1 by the same amount.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // The larger overshoot makes up for each half covering only half the range. It cancels
            // out at the joint, where both halves give 0.5.
            const float s2 = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InElastic:
            return inElastic(t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return inOutElastic(t);
        case Ease::OutBounce:
            return outBounce(t);
    }
    // Reached only by a value that names no enumerator, which is then treated as linear.
    return t;
}

}  // namespace engine
