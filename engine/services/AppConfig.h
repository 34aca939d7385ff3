#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// The app's settings from one place: defaults that the app layer registers in code, overridden
// by an optional file of `key = value` lines ('#' or ';' starts a comment line, blank lines are
// skipped, keys and values are trimmed). Values are never logged: a setting may be a store key
// or a private address.
class AppConfig {
  public:
    // $XDG_CONFIG_HOME/<appName>/config.ini, or ~/.config/<appName>/config.ini when the variable
    // is unset, empty or not absolute.
    static std::filesystem::path defaultPath(std::string_view appName);

    void registerDefault(std::string key, std::string value);

    // A larger settings file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // Reads the file over the defaults. A missing file is not an error (the defaults stand); an
    // unreadable file, one that is not a regular file or a malformed line is, and then nothing of
    // that file is taken.
    Status loadFile(const std::filesystem::path& path);

    // Sets a value over the defaults and the file (command-line switches, tests).
    void set(std::string key, std::string value);

    // The set value, else the file's, else the registered default, else the empty text.
    std::string get(std::string_view key) const;
    bool has(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine
