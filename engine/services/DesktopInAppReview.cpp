#include "engine/services/DesktopInAppReview.h"

#include <utility>

namespace engine {

void DesktopInAppReview::requestReviewHandle(HandleCallback onDone) {
    due_.push_back([cb = std::move(onDone)] {
        if (cb) cb(Error{"review not available"});
    });
}

void DesktopInAppReview::launchReviewNow(ReviewHandle handle, std::function<void()> onDone) {
    due_.push_back([cb = std::move(onDone)] {
        if (cb) cb();
    });
}

void DesktopInAppReview::advance(double seconds) {
    // Calls made from a callback wait for the next advance.
    auto due = std::move(due_);
    due_.clear();
    for (auto& fn : due) fn();
}

}  // namespace engine
