#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Result.h"

namespace engine {

// What the store hands out for one review: it is good for one launch of the review flow.
struct ReviewHandle {
    std::uint64_t id = 0;
    bool operator==(const ReviewHandle&) const = default;
};

// The app store's in-app review: ask for a handle, then launch the review with it. Both are
// asynchronous: neither callback runs inside the call that starts it; they run from a later
// advance(). Whether the parent really wrote a review is never known.
//
// advance(seconds): the engine calls this once per frame with the frame's unscaled delta.
class InAppReview {
  public:
    using HandleCallback = std::function<void(Result<ReviewHandle>)>;

    virtual ~InAppReview() = default;

    virtual void requestReviewHandle(HandleCallback onDone) = 0;
    virtual void launchReview(ReviewHandle handle, std::function<void()> onDone) = 0;
    virtual void advance(double seconds) = 0;
};

}  // namespace engine
