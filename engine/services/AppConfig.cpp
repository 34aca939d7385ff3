/*
 * Answers setting lookups from three maps, one each for code defaults, file values and explicit
 * overrides, ranked at lookup, so the order in which they are filled does not matter. Loading
 * parses into a separate map and merges it only after the last line has passed.
 */
#include "engine/services/AppConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Stripping "\r" lets files with CRLF line ends parse, as the file is read in binary. The result
// is a view into the argument and lives no longer than it.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Messages carry the path and a reason, not the offending text, which might hold a private value.
Status fail(const std::filesystem::path& path, const std::string& what) {
    std::string message = "config " + path.string() + ": " + what;
    Log::error(message);
    return Error{message};
}

}  // namespace

std::filesystem::path AppConfig::defaultPath(std::string_view appName) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) base = p;
    }
    if (base.empty()) {
        const char* home = std::getenv("HOME");
        // With HOME unset or empty too, the path starts at "./.config".
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return base / appName / "config.ini";
}

void AppConfig::registerDefault(std::string key, std::string value) {
    defaults_[std::move(key)] = std::move(value);
}

void AppConfig::set(std::string key, std::string value) {
    overrides_[std::move(key)] = std::move(value);
}

Status AppConfig::loadFile(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, since a missing file may set that as well. After another status error the
    // open below decides.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    // A pipe or device in place of the file would block the launch on the read.
    if (!ec && status.type() != std::filesystem::file_type::regular) {
        return fail(path, "is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, "cannot be read");

    // A settings file is a few lines; a huge one must not cost the launch its memory. At most
    // one byte past the limit is read, which tells a file over it.
    std::string bytes(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short file sets the eof and fail bits, which is normal here, so only bad() counts;
    // gcount() then gives the true length.
    if (in.bad()) return fail(path, "cannot be read");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // 65536 bytes still pass; 65537 do not.
    if (bytes.size() > kMaxFileBytes) {
        return fail(path, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    std::istringstream lines(bytes);
    std::map<std::string, std::string, std::less<>> read;
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string_view text = trim(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        // Only the first "=" splits: "a = b=c" gives "b=c". An empty value is accepted, an empty
        // key is not.
        const auto eq = text.find('=');
        const std::string_view key = eq == std::string_view::npos ? text : trim(text.substr(0, eq));
        if (eq == std::string_view::npos || key.empty()) {
            return fail(path, "line " + std::to_string(number) + ": expected key = value");
        }
        // A key repeated in the file keeps its last value.
        read[std::string(key)] = std::string(trim(text.substr(eq + 1)));
    }
    // A second load adds to the first: keys it lacks keep their earlier values.
    for (auto& [key, value] : read) file_[key] = std::move(value);
    return {};
}

// Presence decides, not content: an override set to empty text still hides the file's value.
std::string AppConfig::get(std::string_view key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    if (auto it = file_.find(key); it != file_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

bool AppConfig::has(std::string_view key) const {
    return overrides_.count(key) || file_.count(key) || defaults_.count(key);
}

}  // namespace engine
