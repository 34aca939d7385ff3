/*
 * Turns review requests and launches into entries in due_, each a callback with the seconds it has
 * left. Nothing runs until advance() counts the entries down, so callbacks depend on it being
 * called regularly.
 */
#include "engine/services/DesktopInAppReview.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void DesktopInAppReview::requestReviewHandle(HandleCallback onDone) {
    if (standIn_) {
        due_.push_back({kStandInDelay, [cb = std::move(onDone), id = nextId_++] {
                            if (cb) cb(ReviewHandle{id});
                        }});
        return;
    }
    due_.push_back({0.0, [cb = std::move(onDone)] {
                        if (cb) cb(Error{"review not available"});
                    }});
}

void DesktopInAppReview::launchReviewNow(ReviewHandle handle, std::function<void()> onDone) {
    if (standIn_) Log::info("In-app review shown");
    due_.push_back({0.0, [cb = std::move(onDone)] {
                        if (cb) cb();
                    }});
}

void DesktopInAppReview::advance(double seconds) {
    // Calls made from a callback wait for the next advance.
    std::vector<std::function<void()>> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        it->remaining -= seconds;
        // The tolerance absorbs rounding: 0.5 less five steps of 0.1 leaves about 3e-17, which
        // still counts as due.
        if (it->remaining <= 1e-9) {
            ready.push_back(std::move(it->fn));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // Run only after the loop, since a callback that adds to due_ would invalidate its iterator.
    for (auto& fn : ready) fn();
}

}  // namespace engine
