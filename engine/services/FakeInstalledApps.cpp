/*
 * Answers queries and launches from the test's set. Each call is recorded before the failure
 * switches are looked at, so failed calls appear in the list too.
 */
#include "engine/services/FakeInstalledApps.h"

namespace engine {

Result<bool> FakeInstalledApps::isInstalled(std::string_view packageId) {
    calls.push_back("isInstalled " + std::string(packageId));
    if (failQueries) return Error{"package query failed for " + std::string(packageId)};
    return installed.find(packageId) != installed.end();
}

Status FakeInstalledApps::launchNow(std::string_view packageId) {
    calls.push_back("launch " + std::string(packageId));
    // Tested before the set, so this error wins even for an id that is not installed.
    if (failLaunches) return Error{"launch failed for " + std::string(packageId)};
    if (installed.find(packageId) == installed.end()) {
        return Error{"not installed: " + std::string(packageId)};
    }
    launched.emplace_back(packageId);
    return {};
}

}  // namespace engine
