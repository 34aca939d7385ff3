/*
 * Looks up a key code by its exact, case-sensitive name, first in a table of single names and then
 * by working out digits and letters from the first code of their range.
 */
#include "engine/input/KeyCode.h"

#include <string>

namespace engine {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    struct Named {
        std::string_view name;
        KeyCode code;
    };
    static constexpr Named kNamed[] = {
        {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
        {"LineFeed", KeyCode::LineFeed},     {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
        {"Delete", KeyCode::Delete},         {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow},       {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
    };
    for (const Named& n : kNamed)
        if (n.name == name) return n.code;

    // Families: Alpha0..Alpha9, Keypad0..Keypad9, and the letters A..Z.
    auto digitAfter = [&](std::string_view prefix) -> int {
        // Wants just one digit after the prefix, so "Alpha" and "Alpha12" both give -1.
        if (name.size() != prefix.size() + 1 || !name.starts_with(prefix)) return -1;
        char d = name.back();
        return d >= '0' && d <= '9' ? d - '0' : -1;
    };
    // Counts on the enum giving each family consecutive codes: "Alpha7" becomes Alpha0 + 7.
    if (int d = digitAfter("Alpha"); d >= 0) return KeyCode(int(KeyCode::Alpha0) + d);
    if (int d = digitAfter("Keypad"); d >= 0) return KeyCode(int(KeyCode::Keypad0) + d);
    // "C" becomes A + 2, while "c" matches nothing.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return KeyCode(int(KeyCode::A) + (name[0] - 'A'));
    return std::nullopt;
}

}  // namespace engine
