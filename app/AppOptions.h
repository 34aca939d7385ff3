#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace app {

// The command line of kidsapp.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;              // shipped data; the repository's data/ by default
    std::optional<std::filesystem::path> home;  // the app's data and cache folders
    std::optional<double> seconds;              // run this many simulated seconds, then exit 0
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0;
    // Device settings.
    bool keyboard = false;
    bool offline = false;
    std::optional<std::string> language;
    std::optional<std::string> country;
    std::optional<int> sdk;
    std::uint64_t seed = 0;
    bool help = false;
};

engine::Result<AppOptions> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
