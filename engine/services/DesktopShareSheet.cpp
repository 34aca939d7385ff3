#include "engine/services/DesktopShareSheet.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Status DesktopShareSheet::shareNow(const ShareRequest& request) {
    // The target is said as "app" or "none", never by its package id.
    Log::info("Share: " + request.title + ", " +
              (request.mimeType.empty() ? std::string("text") : request.mimeType) + ", target " +
              (request.targetApp ? "app" : "none"));
    return {};
}

}  // namespace engine
