/*
 * Parses a rhyme's note text into three parallel lists of keys, words and delays, stopping at the
 * first fault. read cuts the text into lines and the lines into fields, lets parseKey and
 * parseEnUsNumber check the numbers, and applies the rest rules against the key stored last. A
 * faulty file yields the error alone, so a caller does not see half the rows.
 */
#include "music/rhymes/NoteFileReader.h"

#include <cmath>
#include <vector>

namespace notefile {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal integer with an optional sign; none on anything else (or out of int's range).
std::optional<int> parseKey(std::string_view text) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value far from overflow: at most 1,000,000 goes into the
        // next step, giving 10,000,009 at worst. Leading zeros do no harm, so "0008" is 8.
        if (value > 1'000'000) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::optional<double> parseEnUsNumber(std::string_view text) {
    std::string_view s = trimmed(text);
    std::string plain;  // sign, digits, point and exponent, group separators dropped
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    bool digits = false;
    // A comma counts as a separator only after a digit: "1,234.5" becomes 1234.5, while ",5" stops
    // here and is refused. Group sizes are not checked.
    while (i < s.size() && (isDigit(s[i]) || (s[i] == ',' && digits))) {
        if (s[i] != ',') plain += s[i], digits = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        plain += s[i++];
        while (i < s.size() && isDigit(s[i])) plain += s[i++], digits = true;
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass and "." does not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        bool exponent = false;
        while (i < s.size() && isDigit(s[i])) plain += s[i++], exponent = true;
        if (!exponent) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // Only digits, one point and one exponent reach here: no hexadecimal, "inf" or "nan".
    return std::strtod(plain.c_str(), nullptr);
}

engine::Result<NoteFile> read(std::string_view text, std::string_view resourceName) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    const std::string where = "CSVFile/" + std::string(resourceName);
    auto fault = [&](size_t line, const std::string& what) {
        return engine::Error{where + " line " + std::to_string(line) + ": " + what};
    };

    NoteFile out;
    std::vector<int> keys;
    std::vector<std::string> words;
    std::vector<float> delays;
    size_t line = 0;
    size_t start = 0;
    // Only lines closed by a line feed enter the loop; afterwards start marks the text behind the
    // last one, which is the whole text when there is no line feed.
    for (size_t end = text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = text.find('\n', start)) {
        ++line;
        const std::string_view row = text.substr(start, end - start);
        if (trimmed(row).empty()) return fault(line, "a blank line");
        std::vector<std::string_view> fields;
        // A row has one more field than it has hashes: "3#star#0.5" gives three, and a hash at the
        // end adds an empty one.
        for (size_t from = 0;;) {
            const size_t hash = row.find('#', from);
            fields.push_back(
                row.substr(from, hash == std::string_view::npos ? row.npos : hash - from));
            if (hash == std::string_view::npos) break;
            from = hash + 1;
        }
        if (fields.size() < 3) return fault(line, "fewer than three fields");
        const std::optional<int> key = parseKey(fields[0]);
        if (!key) return fault(line, "the key is not a number");
        if (*key < 0 || *key > kRestKey) return fault(line, "the key is not 0 to 8");
        const std::optional<double> delay = parseEnUsNumber(fields[2]);
        if (!delay) return fault(line, "the delay is not a number");
        // The upper bound lies just under the largest float, so the cast below stays finite. Too
        // large a number, such as "1e999", is already infinite here.
        if (!std::isfinite(*delay) || *delay < 0 || *delay > 3.4e38)
            return fault(line, "the delay is negative or not finite");
        // These tests look at the previous row, so they must run before this key is appended.
        if (*key == kRestKey) {
            if (keys.empty()) return fault(line, "a rest as the first row");
            if (keys.back() == kRestKey) return fault(line, "a rest after a rest");
        }
        keys.push_back(*key);
        // The word is kept with its blanks, unlike the two numbers.
        words.emplace_back(fields[1]);
        delays.push_back(static_cast<float>(*delay));
    }
    if (!keys.empty() && keys.back() == kRestKey) return fault(line, "a rest as the last row");
    if (!trimmed(text.substr(start)).empty())
        out.warning = where + ": the text after the last line feed is ignored";
    out.rows = SubRhymesCSVDetail(std::move(keys), std::move(words), std::move(delays));
    return out;
}

}  // namespace notefile
