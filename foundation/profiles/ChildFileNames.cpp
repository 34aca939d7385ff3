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

// The UTF-8 length of a white-space character at the start of `s` (ASCII blanks and the Unicode
// space separators a phone keyboard can type), or 0.
std::size_t whiteSpaceAt(std::string_view s) {
    if (s.empty()) return 0;
    if (isBlank(s[0])) return 1;
    auto bytes = [&](std::initializer_list<unsigned> expected) {
        if (s.size() < expected.size()) return false;
        std::size_t i = 0;
        for (unsigned b : expected) {
            if (static_cast<unsigned char>(s[i++]) != b) return false;
        }
        return true;
    };
    if (bytes({0xC2, 0xA0})) return 2;        // U+00A0 no-break space
    if (bytes({0xE1, 0x9A, 0x80})) return 3;  // U+1680 ogham space mark
    if (bytes({0xE3, 0x80, 0x80})) return 3;  // U+3000 ideographic space
    if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xE2) {
        const auto b1 = static_cast<unsigned char>(s[1]);
        const auto b2 = static_cast<unsigned char>(s[2]);
        // U+2000..U+200A, U+202F and U+205F
        if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xAF)) return 3;
        if (b1 == 0x81 && b2 == 0x9F) return 3;
    }
    return 0;
}

// The white-space character that ends `s`, as whiteSpaceAt measures it, or 0.
std::size_t whiteSpaceBefore(std::string_view s) {
    for (std::size_t length = 1; length <= 3 && length <= s.size(); ++length) {
        if (whiteSpaceAt(s.substr(s.size() - length)) == length) return length;
    }
    return 0;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::string_view ChildFileNames::withoutSurroundingSpace(std::string_view name) {
    while (std::size_t n = whiteSpaceAt(name)) name.remove_prefix(n);
    while (std::size_t n = whiteSpaceBefore(name)) name.remove_suffix(n);
    return name;
}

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
    // Every file of the child, with the temporary name of a write and a set-aside copy, must fit
    // the system's file-name limit, or every write of it would fail.
    if (name.size() > kMaxStoredNameBytes) {
        return refused("it is too long for a file name");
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
        if (isSameChildName(existing, name)) return refused("a child of that name exists");
    }
    return {};
}

ChildFileNames::Refusal ChildFileNames::refusalOf(std::string_view name,
                                                  const std::vector<std::string>& existingNames) {
    if (!checkFileSafe(name)) return Refusal::Reserved;
    if (characterCount(name) > kMaxNameLength) return Refusal::TooLong;
    for (const std::string& existing : existingNames)
        if (isSameChildName(existing, name)) return Refusal::Duplicate;
    return Refusal::None;
}

bool ChildFileNames::isSameChildName(std::string_view a, std::string_view b) {
    return sameIgnoringCase(withoutSurroundingSpace(a), withoutSurroundingSpace(b));
}

engine::Result<std::string> ChildFileNames::settingsFile(std::string_view childName) {
    if (auto safe = checkFileSafe(childName); !safe) return safe.error();
    return std::string(childName) + ".xml";
}

engine::Result<std::string> ChildFileNames::categoriesFile(std::string_view childName) {
    if (auto safe = checkFileSafe(childName); !safe) return safe.error();
    return std::string(childName) + kCategoriesSuffix + ".xml";
}
