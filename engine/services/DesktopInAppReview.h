#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/services/InAppReview.h"

namespace engine {

// A desktop has no store review: every handle request fails with "review not available" on the
// next advance, and a launch just ends on the next advance. As a stand-in (the setting
// "inAppReviewStandIn" = 1) a request ends with a handle 0.5 s of advance later and a launch
// logs "In-app review shown", so the rating course can be played through on a desktop.
class DesktopInAppReview : public InAppReview {
  public:
    static constexpr const char* kStandInSetting = "inAppReviewStandIn";
    static constexpr double kStandInDelay = 0.5;

    explicit DesktopInAppReview(bool standIn = false) : standIn_(standIn) {}

    void requestReviewHandle(HandleCallback onDone) override;
    void advance(double seconds) override;

  protected:
    void launchReviewNow(ReviewHandle handle, std::function<void()> onDone) override;

  private:
    struct Due {
        double remaining;
        std::function<void()> fn;
    };
    bool standIn_;
    std::uint64_t nextId_ = 1;
    std::vector<Due> due_;
};

}  // namespace engine
