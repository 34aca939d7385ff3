#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "music/rhymes/SubRhymesCSVDetail.h"

// The reader of the learn-rhymes note files "CSVFile/<name>": one row a line, "key#word#delay",
// each line ended by a line feed. Pure: text in, rows or the first fault out.
//
// - The text is split at every line feed; what follows the last one is ignored (a warning when
//   it is not blank). A leading UTF-8 byte-order mark is skipped; a carriage return before the
//   line feed falls in the delay's surrounding blanks.
// - A row has at least three "#"-separated fields; later fields are ignored.
// - The key is a decimal integer (blanks and a sign allowed) from 0 to 8; 8 is a rest. The
//   first row is a key, a rest is followed by a key, so a rest is never last.
// - The delay is seconds in en-US numbers whatever the device language: "," before the point
//   separates digit groups and is skipped ("0,5" is 5), "." is the point, an exponent is
//   allowed. It must be finite and not negative.
// A fault is "CSVFile/<name> line N: <what>".
namespace notefile {

constexpr int kRestKey = 8;

struct NoteFile {
    SubRhymesCSVDetail rows;
    // Set when the text after the last line feed was not blank.
    std::optional<std::string> warning;
};

engine::Result<NoteFile> read(std::string_view text, std::string_view resourceName);

// An en-US decimal number (see above); none when the text is not one.
std::optional<double> parseEnUsNumber(std::string_view text);

}  // namespace notefile
