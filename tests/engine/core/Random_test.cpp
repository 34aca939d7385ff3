/*
 * Checks that Random is repeatable for a given seed and that its ranges honour their bounds:
 * integer ranges leave out the maximum, float ranges may include it. Fixed seeds make each
 * statistical check give the same result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw in each pass, so 50 passes give 150 values and any difference in
// the shared generator state shows up.
std::vector<float> draws(Random& random, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<float>(random.range(0, 1000)));
        out.push_back(random.range(-2.0f, 2.0f));
        out.push_back(random.value());
    }
    return out;
}

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42);
    Random b(42);
    Random other(43);
    const std::vector<float> first = draws(a, 50);
    EXPECT_EQ(first, draws(b, 50));
    EXPECT_NE(first, draws(other, 50));

    a.seed(42);
    EXPECT_EQ(draws(a, 50), first);
}

TEST(Random, IntegerRangeExcludesTheMaximumAndCoversEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(Random, EmptyRangesGiveTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(3.5f, 3.5f), 3.5f);
    EXPECT_EQ(random.range(3.5f, -1.0f), 3.5f);
}

TEST(Random, FullIntegerRangeDoesNotOverflow) {
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span from INT_MIN to INT_MAX is 4294967295, which does not fit in an int, so a plain
        // signed subtraction would overflow.
        const int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatsStayInsideTheirInclusiveBounds) {
    Random random(11);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Floats near 100000 are 1/128 apart, so scaling over such a wide span rounds coarsely and
        // could step past a bound.
        const float r = random.range(-100000.0f, 0.25f);
        ASSERT_GE(r, -100000.0f);
        ASSERT_LE(r, 0.25f);
    }
    // Spread over the whole interval, not bunched at one end.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
