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
    // Starts the installed app; an app that is not installed is an error. Traced here as
    // "outside: launch" with the caller's purpose, never with the package id.
    Status launch(std::string_view packageId, std::string_view purpose = {});

  protected:
    virtual Status launchNow(std::string_view packageId) = 0;
};

}  // namespace engine
