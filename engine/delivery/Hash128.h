#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A bundle's 128-bit version, stored by earlier versions of the app as 32 hexadecimal digits.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    // Exactly 32 hexadecimal digits, either case; anything else (blanks included) is none.
    static std::optional<Hash128> parse(std::string_view text);
    // 32 lower-case hexadecimal digits; parse(toString()) gives the same hash.
    std::string toString() const;

    bool operator==(const Hash128&) const = default;
};

}  // namespace engine
