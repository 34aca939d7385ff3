#pragma once

#include "engine/services/InstalledApps.h"

namespace engine {

// A desktop has none of the store's apps: every query answers false and every launch fails.
class DesktopInstalledApps : public InstalledApps {
  public:
    Result<bool> isInstalled(std::string_view packageId) override { return false; }

  protected:
    Status launchNow(std::string_view packageId) override;
};

}  // namespace engine
