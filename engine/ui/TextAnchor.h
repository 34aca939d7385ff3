#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Where text (or a layout group's children) sits in its rect; names and values as stored in
// templates.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left / 0.5 centre / 1 right.
constexpr float horizontalFraction(TextAnchor a) {
    return (static_cast<int>(a) % 3) * 0.5f;
}
// 0 top / 0.5 middle / 1 bottom: measured from the top, as layouts place children.
constexpr float fractionFromTop(TextAnchor a) {
    return (static_cast<int>(a) / 3) * 0.5f;
}

std::optional<TextAnchor> textAnchorFromName(std::string_view name);
std::string_view textAnchorName(TextAnchor a);

}  // namespace engine
