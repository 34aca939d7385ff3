#include "foundation/profiles/ChildFileNames.h"

#include <algorithm>

#include "engine/io/Preferences.h"

namespace {

// Names are part of a child's data, so a refusal says why and never repeats the name.
engine::Error refused(std::string why) {
    return engine::Error{"child name refused: " + why};
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool blankOnly(std::string_view s) {
    return std::all_of(s.begin(), s.end(), isBlank);
}

// UTF-8 characters: every byte that does not continue a sequence starts one.
std::size_t characterCount(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// C0 controls (NUL among them), DEL, and the C1 controls U+0080..U+009F (bytes C2 80..C2 9F).
bool hasControlCharacter(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < s.size()) {
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool ChildFileNames::sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

engine::Status ChildFileNames::checkFileSafe(std::string_view name) {
    if (blankOnly(name)) return refused("it is empty");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return refused("it contains a path separator");
    }
    if (hasControlCharacter(name)) return refused("it contains a control character");
    if (name == "." || name == "..") return refused("it names a folder");
    if (name.front() == '.') return refused("it starts with \".\"");
    // "UserData.xml" is the roster; the preference file shares the data folder too.
    const std::string settings = std::string(name) + ".xml";
    if (sameIgnoringCase(settings, "UserData.xml") ||
        sameIgnoringCase(settings, engine::Preferences::kFileName)) {
        return refused("its settings file would replace an app file");
    }
    // "<A>_Categaries.xml" is child A's category file.
    if (endsWith(name, kCategoriesSuffix)) {
        return refused("it ends in \"" + std::string(kCategoriesSuffix) + "\"");
    }
    return {};
}

engine::Status ChildFileNames::checkNewName(std::string_view name,
                                            const std::vector<std::string>& existingNames) {
    if (auto safe = checkFileSafe(name); !safe) return safe;
    if (characterCount(name) > kMaxNameLength) {
        return refused("it is longer than " + std::to_string(kMaxNameLength) + " characters");
    }
    for (const std::string& existing : existingNames) {
        if (sameIgnoringCase(existing, name)) return refused("a child of that name exists");
    }
    return {};
}

engine::Result<std::string> ChildFileNames::settingsFile(std::string_view childName) {
    if (auto safe = checkFileSafe(childName); !safe) return safe.error();
    return std::string(childName) + ".xml";
}

engine::Result<std::string> ChildFileNames::categoriesFile(std::string_view childName) {
    if (auto safe = checkFileSafe(childName); !safe) return safe.error();
    return std::string(childName) + kCategoriesSuffix + ".xml";
}
