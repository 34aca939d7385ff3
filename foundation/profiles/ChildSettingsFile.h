#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// A child's settings document: under the root an element "Prefference", and under it one
// element per key, named by the key, whose attribute "Value" holds the value as text. Every
// read and write addresses the first element of a name.
class ChildSettingsFile {
  public:
    static constexpr const char* kSettingsElement = "Prefference";
    static constexpr const char* kValueAttribute = "Value";

    // The stored text, or none when the file lacks the key.
    static std::optional<std::string> value(const pugi::xml_document& document,
                                            std::string_view key);
    // Changes a key the file holds; false (nothing changed) when it lacks it, since a write
    // never creates a key.
    static bool setValue(pugi::xml_document& document, std::string_view key,
                         std::string_view value);
    // Appends the key with the value when the file lacks it; true when it was appended.
    static bool addKey(pugi::xml_document& document, std::string_view key, std::string_view value);

    // The value rule: a decimal integer, surrounding blanks and a sign allowed; anything else,
    // a number out of range included, is 0.
    static int toInt(std::string_view text);
};
