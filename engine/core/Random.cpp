#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

// The standard distributions are not the same across standard libraries, so the mapping from
// raw bits to numbers is done here; only the engine itself (mt19937_64) is fixed by the standard.

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(min));
    // Reject the lowest (2^64 mod span) draws so that every result is equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = engine_();
    while (draw < threshold) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float maxInclusive) {
    if (!(maxInclusive > min)) return min;
    const float result = min + (maxInclusive - min) * value();
    return std::clamp(result, min, maxInclusive);
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 come out too.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(engine_() >> 40) / kSteps;
}

}  // namespace engine
