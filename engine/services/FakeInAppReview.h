#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/InAppReview.h"

namespace engine {

// The review flow for tests. A handle request ends `requestDelay` seconds of advance() later
// (at the earliest on the next advance) with a fresh handle, or with `failMessage` when
// `failRequests` is set. A launch ends on the next advance. `calls` lists
// "requestReviewHandle" and "launchReview <id>" in order.
class FakeInAppReview : public InAppReview {
  public:
    double requestDelay = 0.0;
    bool failRequests = false;
    std::string failMessage = "review request failed";
    std::vector<std::string> calls;
    std::vector<ReviewHandle> launched;

    void requestReviewHandle(HandleCallback onDone) override;
    void advance(double seconds) override;

    std::size_t pending() const { return pending_.size(); }

  protected:
    void launchReviewNow(ReviewHandle handle, std::function<void()> onDone) override;

  private:
    struct Pending {
        double remaining;
        std::function<void()> finish;
    };
    std::vector<Pending> pending_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
