#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Other apps on the device, by package id. The query itself can fail (the platform's package
// service may refuse); callers treat a failure as "not installed" after logging it.
class InstalledApps {
  public:
    virtual ~InstalledApps() = default;

    virtual Result<bool> isInstalled(std::string_view packageId) = 0;
    // Starts the installed app; an app that is not installed is an error.
    virtual Status launch(std::string_view packageId) = 0;
};

}  // namespace engine
