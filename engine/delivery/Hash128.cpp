/*
 * Converts a 128-bit version between sixteen bytes and hexadecimal text, two digits to a byte with
 * the high half first. The bundle cache names its version folders with the text from toString().
 */
#include "engine/delivery/Hash128.h"

namespace engine {

namespace {

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Hash128> Hash128::parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = digit(text[2 * i]);
        const int lo = digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For the pair "a3", hi is 10 and lo is 3, which gives 10 * 16 + 3 = 163.
        hash.bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return hash;
}

std::string Hash128::toString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xf];
    }
    return out;
}

}  // namespace engine
