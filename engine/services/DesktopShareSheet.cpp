/*
 * Completes a desktop share at once: the title goes to the log and success is returned.
 */
#include "engine/services/DesktopShareSheet.h"

#include "engine/core/Log.h"

namespace engine {

Status DesktopShareSheet::shareNow(const ShareRequest& request) {
    Log::info("Share: " + request.title);
    return {};
}

}  // namespace engine
