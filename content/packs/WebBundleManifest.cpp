/*
 * Extracts a version hash and a byte size from manifest text by line position, not by key name.
 * parse checks the marker, splits the text, and takes two lines through valueOf. It returns a
 * result only when both values convert.
 */
#include "content/packs/WebBundleManifest.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r\n";
    const std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// The value ends at a second colon: "Size: 120 : 7" gives "120". A line without a colon gives
// none, one with nothing after it an empty view.
std::optional<std::string_view> valueOf(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(colon + 1);
    return trimmed(rest.substr(0, rest.find(':')));
}

}  // namespace

bool WebBundleManifest::hasMarker(std::string_view text) {
    return text.find("ManifestFileVersion") != std::string_view::npos;
}

std::optional<WebBundleManifest> WebBundleManifest::parse(std::string_view text) {
    if (!hasMarker(text)) return std::nullopt;
    std::vector<std::string_view> lines;
    // Using <= keeps the empty line after a final newline, so "a\n" counts as two lines.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    if (lines.size() < 11) return std::nullopt;
    auto hash = valueOf(lines[5]);
    auto size = valueOf(lines[10]);
    if (!hash || !size) return std::nullopt;
    std::optional<engine::Hash128> version = engine::Hash128::parse(*hash);
    if (!version) return std::nullopt;
    WebBundleManifest manifest;
    manifest.version = *version;
    auto [end, ec] = std::from_chars(size->data(), size->data() + size->size(), manifest.size);
    // The number must fill the whole value: "12kb", an empty value or one too large for 64 bits is
    // rejected.
    if (ec != std::errc() || end != size->data() + size->size() || size->empty()) {
        return std::nullopt;
    }
    return manifest;
}
