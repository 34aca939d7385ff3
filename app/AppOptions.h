#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/delivery/PackFaultRule.h"
#include "engine/services/Reachability.h"

namespace app {

// The command line of kidsapp.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;              // shipped data; the repository's data/ by default
    std::optional<std::filesystem::path> home;  // the app's data and cache folders
    std::optional<double> seconds;              // run this many simulated seconds, then exit 0
    std::optional<std::filesystem::path> script;
    // The random-input run: this many events of seeded random child input, with checks.
    std::optional<int> monkey;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0;
    // The window's size in pixels, also when it is drawn in memory; the backend's without.
    std::optional<std::pair<int, int>> windowSize;
    // Device settings.
    bool keyboard = false;
    bool offline = false;
    std::optional<std::string> language;
    std::optional<std::string> country;
    std::optional<int> sdk;
    // The connection and the content-pack delivery service.
    std::optional<engine::NetworkReachability> network;  // --network; --offline is "offline"
    std::optional<double> packBandwidth;                 // bytes per second
    std::vector<engine::PackFaultRule> packFaults;
    bool wifiOnly = false;
    engine::PackDelivery::CellularAnswer cellularAnswer =
        engine::PackDelivery::CellularAnswer::Accept;
    // The random source's seed; without one it is seeded from system entropy.
    std::optional<std::uint64_t> seed;
    // Prints a line for every sound, effect, vibration, video and outside action.
    bool trace = false;
    bool help = false;
};

engine::Result<AppOptions> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
