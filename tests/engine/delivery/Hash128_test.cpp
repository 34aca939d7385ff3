/*
 * Checks that a 128-bit hash is read from exactly 32 hex digits and printed back in lower case. A
 * table pairs each text with its expected printed form or with none, and a separate test pins
 * which digits go to which byte.
 */
#include "engine/delivery/Hash128.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ParseCase {
    std::string text;
    std::optional<std::string> canonical;  // none: refused
};

class Hash128ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Hash128ParseTest, TakesExactlyThirtyTwoHexDigits) {
    const ParseCase& c = GetParam();
    std::optional<Hash128> hash = Hash128::parse(c.text);
    // This has to stay an ASSERT: the block below dereferences canonical whenever hash is set.
    ASSERT_EQ(hash.has_value(), c.canonical.has_value()) << c.text;
    if (hash) {
        EXPECT_EQ(hash->toString(), *c.canonical);
        EXPECT_EQ(Hash128::parse(hash->toString()), hash);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Hash128ParseTest,
    ::testing::Values(
        ParseCase{"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
        ParseCase{"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef"},
        ParseCase{"00000000000000000000000000000000", "00000000000000000000000000000000"},
        ParseCase{"0123456789abcdef0123456789abcde", std::nullopt},    // 31 digits
        ParseCase{"0123456789abcdef0123456789abcdef0", std::nullopt},  // 33 digits
        ParseCase{"0123456789abcdef0123456789abcdeg", std::nullopt},
        ParseCase{" 123456789abcdef0123456789abcdef", std::nullopt},
        ParseCase{"0x23456789abcdef0123456789abcdef", std::nullopt}, ParseCase{"", std::nullopt}));

// A round trip would also pass if parse and toString both reversed the bytes. Here the first pair
// "ff" must land in bytes[0] and the last pair "01" in bytes[15].
TEST(Hash128Test, DigitOrderIsKept) {
    auto hash = Hash128::parse("ff000000000000000000000000000001");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->bytes[0], 0xff);
    EXPECT_EQ(hash->bytes[15], 0x01);
}

}  // namespace
