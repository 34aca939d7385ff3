#pragma once

#include <functional>
#include <vector>

#include "engine/services/InAppReview.h"

namespace engine {

// A desktop has no store review: every handle request fails with "review not available" on the
// next advance, and a launch just ends on the next advance.
class DesktopInAppReview : public InAppReview {
  public:
    void requestReviewHandle(HandleCallback onDone) override;
    void advance(double seconds) override;

  protected:
    void launchReviewNow(ReviewHandle handle, std::function<void()> onDone) override;

  private:
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
