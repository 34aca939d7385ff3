#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable source of chance. The same seed gives the same sequence on every machine,
// so a test or a recorded session replays exactly.
class Random {
  public:
    static constexpr std::uint64_t kDefaultSeed = 5489;

    explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    int range(int min, int maxExclusive);
    // A float in [min, maxInclusive]; min when maxInclusive <= min.
    float range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    float value();

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
