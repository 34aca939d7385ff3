#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/services/InstalledApps.h"

namespace engine {

// A desktop stands in for the device's apps: the app itself and the package ids it is given
// (the setting "installedApps", a comma list) count as installed; a launch of one of them is
// logged as "Launch app" and succeeds, any other fails. No log line names a package id.
class DesktopInstalledApps : public InstalledApps {
  public:
    static constexpr const char* kSetting = "installedApps";

    DesktopInstalledApps() = default;
    DesktopInstalledApps(std::string ownPackageId, std::string_view installedList);

    Result<bool> isInstalled(std::string_view packageId) override;

  protected:
    Status launchNow(std::string_view packageId) override;

  private:
    std::set<std::string, std::less<>> installed_;
};

}  // namespace engine
