#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class AppConfig;
class Resources;
}  // namespace engine

// The maker's table of apps, "DataFiles/MakerApps": one row per app with its key (the object
// name of its icon), its name, its group (games for children, learning apps for parents) and
// its package id. A row may take its package id from a setting instead.
class MakerApps {
  public:
    static constexpr const char* kPath = "DataFiles/MakerApps";

    struct App {
        std::string key;
        std::string name;
        std::string group;  // "Kids" or "Parents"
        std::string packageId;
    };

    static engine::Result<std::vector<App>> load(engine::Resources& resources,
                                                 const engine::AppConfig* config);
    // The rows of one group, in table order.
    static std::vector<App> group(const std::vector<App>& apps, const std::string& name);
};
