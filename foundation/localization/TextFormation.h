#pragma once

#include <string>
#include <utility>

// One placeholder of a localized text: every `Key` in the text is replaced by `Value`
// (the child-deletion question fills "###" with the child's name).
struct TextFormation {
    TextFormation(std::string key, std::string value)
        : Key(std::move(key)), Value(std::move(value)) {}

    std::string Key;
    std::string Value;
};
