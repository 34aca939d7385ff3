/*
 * Counts each link that reaches it, logs a fixed text and reports success.
 */
#include "engine/services/HeadlessLinkOpener.h"

#include "engine/core/Log.h"

namespace engine {

Status HeadlessLinkOpener::openChecked(const std::string& url) {
    ++requests_;
    Log::info("Headless run: a link was asked for and not opened");
    return {};
}

}  // namespace engine
