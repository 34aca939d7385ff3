/*
 * Hands the purpose to the trace before the implementation starts the launch, then moves the
 * callback on to it.
 */
#include "engine/services/InAppReview.h"

#include <utility>

#include "engine/core/Trace.h"

namespace engine {

void InAppReview::launchReview(ReviewHandle handle, std::function<void()> onDone,
                               std::string_view purpose) {
    Trace::outside("review", purpose);
    launchReviewNow(handle, std::move(onDone));
}

}  // namespace engine
