#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/InstalledApps.h"

namespace engine {

// Installed apps for tests: a set of package ids, a switch that makes every query fail, and the
// list of calls ("isInstalled <id>", "launch <id>") in order.
class FakeInstalledApps : public InstalledApps {
  public:
    std::set<std::string, std::less<>> installed;
    bool failQueries = false;
    bool failLaunches = false;
    std::vector<std::string> calls;
    std::vector<std::string> launched;  // only the launches that succeeded

    Result<bool> isInstalled(std::string_view packageId) override;

  protected:
    Status launchNow(std::string_view packageId) override;
};

}  // namespace engine
