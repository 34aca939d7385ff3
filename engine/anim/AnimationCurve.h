#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// A keyed curve: values at times, joined by cubic Hermite pieces with each key's in and out
// slopes; before the first key and after the last it holds their values. Template form:
// "TIME:VALUE[:IN[:OUT]];…" with keys in rising time; a slope left out is the straight line to
// the neighbouring key, so keys without slopes join linearly.
class AnimationCurve {
  public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static Result<AnimationCurve> parse(std::string_view text);

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

  private:
    std::vector<Key> keys_;
};

// The nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
int roundHalfToEven(float value);

}  // namespace engine
