#include "engine/services/FakeInAppReview.h"

#include <utility>

namespace engine {

void FakeInAppReview::requestReviewHandle(HandleCallback onDone) {
    calls.push_back("requestReviewHandle");
    // The outcome is decided when the request is made, as the store decides on its side.
    Result<ReviewHandle> outcome = failRequests ? Result<ReviewHandle>(Error{failMessage})
                                                : Result<ReviewHandle>(ReviewHandle{nextId_++});
    pending_.push_back({requestDelay, [cb = std::move(onDone), outcome = std::move(outcome)] {
                            if (cb) cb(outcome);
                        }});
}

void FakeInAppReview::launchReviewNow(ReviewHandle handle, std::function<void()> onDone) {
    calls.push_back("launchReview " + std::to_string(handle.id));
    launched.push_back(handle);
    pending_.push_back({0.0, [cb = std::move(onDone)] {
                            if (cb) cb();
                        }});
}

void FakeInAppReview::advance(double seconds) {
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= seconds;
        if (it->remaining <= 1e-9) {
            due.push_back(std::move(it->finish));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run after the list is settled, so a callback may start a new request.
    for (auto& fn : due) fn();
}

}  // namespace engine
