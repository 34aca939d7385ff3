/*
 * Reports the purpose to the trace before launching, so a failed launch is reported too.
 */
#include "engine/services/InstalledApps.h"

#include "engine/core/Trace.h"

namespace engine {

Status InstalledApps::launch(std::string_view packageId, std::string_view purpose) {
    Trace::outside("launch", purpose);
    return launchNow(packageId);
}

}  // namespace engine
