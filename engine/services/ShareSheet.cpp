/*
 * Reports the purpose to the trace first, so a failed share is reported too.
 */
#include "engine/services/ShareSheet.h"

#include "engine/core/Trace.h"

namespace engine {

Status ShareSheet::share(const ShareRequest& request, std::string_view purpose) {
    Trace::outside("share", purpose);
    return shareNow(request);
}

}  // namespace engine
