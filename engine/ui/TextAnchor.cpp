/*
 * Converts anchors to and from their template names through one table, where a name's index is its
 * enum value.
 */
#include "engine/ui/TextAnchor.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 9> kNames{
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};
}  // namespace

std::optional<TextAnchor> textAnchorFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

std::string_view textAnchorName(TextAnchor a) {
    auto i = static_cast<size_t>(a);
    // A value outside the enum gives an empty view instead of reading past the table.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace engine
