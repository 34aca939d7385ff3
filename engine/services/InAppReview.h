#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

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
// Every launch is traced here as "outside: review"; asking for a handle shows nothing.
class InAppReview {
  public:
    using HandleCallback = std::function<void(Result<ReviewHandle>)>;

    virtual ~InAppReview() = default;

    virtual void requestReviewHandle(HandleCallback onDone) = 0;
    void launchReview(ReviewHandle handle, std::function<void()> onDone,
                      std::string_view purpose = {});
    virtual void advance(double seconds) = 0;

  protected:
    virtual void launchReviewNow(ReviewHandle handle, std::function<void()> onDone) = 0;
};

}  // namespace engine
