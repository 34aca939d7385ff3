/*
 * Refuses a launch by logging a message that names the package and returning the same text as the
 * error.
 */
#include "engine/services/DesktopInstalledApps.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Status DesktopInstalledApps::launchNow(std::string_view packageId) {
    std::string message = "cannot launch ";
    message.append(packageId);
    message += ": no installed apps on this desktop";
    Log::error(message);
    return Error{message};
}

}  // namespace engine
