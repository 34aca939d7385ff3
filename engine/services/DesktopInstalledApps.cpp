/*
 * Builds a fixed set of package ids once, in the constructor, and answers both queries and
 * launches from it. A launch starts no process; its result depends only on whether the id is in
 * the set.
 */
#include "engine/services/DesktopInstalledApps.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

DesktopInstalledApps::DesktopInstalledApps(std::string ownPackageId, std::string_view list) {
    if (!ownPackageId.empty()) installed_.insert(std::move(ownPackageId));
    // Blank items are dropped and duplicates merge: "a, ,b,a" adds just "a" and "b".
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trimmed(list.substr(0, comma));
        if (!item.empty()) installed_.emplace(item);
        // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing off.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

Result<bool> DesktopInstalledApps::isInstalled(std::string_view packageId) {
    return installed_.find(packageId) != installed_.end();
}

Status DesktopInstalledApps::launchNow(std::string_view packageId) {
    if (installed_.find(packageId) == installed_.end()) {
        const std::string message = "cannot launch an app that is not installed on this desktop";
        Log::error(message);
        return Error{message};
    }
    Log::info("Launch app");
    return {};
}

}  // namespace engine
