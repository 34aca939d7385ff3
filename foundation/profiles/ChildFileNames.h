#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

// Child names become file names in the data folder. Every data-file name built from a child's
// name comes from here, so that no name, typed by a parent or found in an older roster, can
// leave the data folder or land on another file the app keeps there.
class ChildFileNames {
  public:
    static constexpr std::size_t kMaxNameLength = 24;  // characters, not bytes
    static constexpr const char* kCategoriesSuffix = "_Categaries";
    // The longest stored name (in bytes) whose files fit a 255-byte file name:
    // ".<name>_Categaries.xml.tmp-XXXXXX" and "<name>_Categaries.xml.corrupt.NNNNNNNNNN".
    static constexpr std::size_t kMaxStoredNameBytes = 200;

    // "<name>.xml", the child's settings file.
    static engine::Result<std::string> settingsFile(std::string_view childName);
    // "<name>_Categaries.xml", the child's picture-category file.
    static engine::Result<std::string> categoriesFile(std::string_view childName);

    // Whether a name can name the child's files at all: not empty after trimming, no path
    // separator, NUL or control character, not "." or "..", no leading ".", its files do not
    // collide with the roster, the preference file or another child's category file, and they
    // fit the file-name limit (kMaxStoredNameBytes).
    static engine::Status checkFileSafe(std::string_view childName);
    // Why a new or renamed name is refused, for the notice a parent sees. NotSaved is the
    // profile service's own failure after the name passed.
    enum class Refusal { None, Duplicate, Reserved, TooLong, NotSaved };

    // A name a parent gives a new or renamed child: file-safe, at most 24 characters, and not
    // the name of a child in `existingNames` (isSameChildName).
    static engine::Status checkNewName(std::string_view childName,
                                       const std::vector<std::string>& existingNames);
    // The kind of checkNewName's refusal: a name that is not file-safe is Reserved.
    static Refusal refusalOf(std::string_view childName,
                             const std::vector<std::string>& existingNames);

    // Two names a parent could not tell apart: equal once surrounding white space is dropped
    // and letter case ignored, so that "Ann" and "ann " cannot both exist. Stored names are kept
    // as they are; only new and renamed names are compared this way.
    static bool isSameChildName(std::string_view a, std::string_view b);
    // Letter case is ignored in ASCII, the letters the shipped keyboards type in names.
    static bool sameIgnoringCase(std::string_view a, std::string_view b);
    // The name without white space (ASCII blanks and Unicode space separators) at either end.
    static std::string_view withoutSurroundingSpace(std::string_view name);
};
