/*
 * Reads and writes a child's settings as elements named after their keys, each holding its value
 * in an attribute. All access goes through keyNode, which walks from the root over the settings
 * element to the key. setValue changes only keys that exist and addKey creates only keys that do
 * not, so neither does the other's work.
 */
#include "foundation/profiles/ChildSettingsFile.h"

#include <charconv>

namespace {

// A missing root or settings element gives a null node, on which child() again returns null, so
// callers test only the final result.
pugi::xml_node keyNode(const pugi::xml_document& document, std::string_view key) {
    const std::string name(key);
    return document.document_element()
        .child(ChildSettingsFile::kSettingsElement)
        .child(name.c_str());
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<std::string> ChildSettingsFile::value(const pugi::xml_document& document,
                                                    std::string_view key) {
    pugi::xml_node node = keyNode(document, key);
    // A missing key gives nullopt, while a key present without its value attribute gives an empty
    // string.
    if (!node) return std::nullopt;
    return std::string(node.attribute(kValueAttribute).value());
}

bool ChildSettingsFile::setValue(pugi::xml_document& document, std::string_view key,
                                 std::string_view value) {
    pugi::xml_node node = keyNode(document, key);
    if (!node) return false;
    pugi::xml_attribute attribute = node.attribute(kValueAttribute);
    if (!attribute) attribute = node.append_attribute(kValueAttribute);
    attribute.set_value(std::string(value).c_str());
    return true;
}

bool ChildSettingsFile::addKey(pugi::xml_document& document, std::string_view key,
                               std::string_view value) {
    pugi::xml_node root = document.document_element();
    // The key test runs before anything is created, so a refused call leaves the document
    // unchanged.
    if (!root || keyNode(document, key)) return false;
    pugi::xml_node settings = root.child(kSettingsElement);
    if (!settings) settings = root.append_child(kSettingsElement);
    pugi::xml_node node = settings.append_child(std::string(key).c_str());
    node.append_attribute(kValueAttribute).set_value(std::string(value).c_str());
    return true;
}

// Accepts only a whole decimal number: " +7 " gives 7, but "12a", an empty text and a number too
// large for int give 0. Callers cannot tell these from a real "0".
int ChildSettingsFile::toInt(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // from_chars takes "-" but not "+"; a "+" may not be followed by another sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this, "+-5" would reach from_chars as "-5" and be accepted.
        if (!text.empty() && text.front() == '-') return 0;
    }
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars stops at the first character it cannot use, so "12a" succeeds with 12 and only
    // the end check turns it down.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return result;
}
