#pragma once

#include <optional>

#include "engine/services/InAppReview.h"
#include "foundation/screens/Singleton.h"

// The rating rules: when the automatic star prompt is armed, when a parent who gave five stars
// is shown the store's in-app review, and the store page elsewhere. The counters are app-wide
// preferences, so they span launches and children.
class NativeReview_Manager : public Singleton<NativeReview_Manager> {
  public:
    int NewReviewFlowIntegratedVersionCode = 17;
    int AutoLaunchStarRatingLaunchCount = 2;
    int AutoLaunchStarRatingLaunchCountIncrement_NewUser = 7;
    int AutoLaunchStarRatingLaunchCountIncrement_OldUser = 10;

    // A review handle is held. It is cleared when the handle is used, so a second rating opener
    // in the same run shows nothing and counts nothing.
    bool isRequestSuccess() const { return handle_.has_value(); }

    // The start check, 2 s after the start step.
    void CheckReviewConditions();
    // Asks the store for a review handle; only when online.
    void RequestReviewFlow();
    // Shows the in-app review with the held handle, 0.1 s later; nothing without one.
    void LaunchReviewFlow();
    // Shows a pending review now when it can; true when it did.
    bool DisplayReviewConditions();
    // The star popup's outcome: `stars` from 0 (none chosen) to 5.
    void CallAfterClose(int stars);

    // Whether the device is in a review country (the shop service's flag; on without one).
    static bool reviewCountry();

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    int launchNumber() const;
    void launchWithHandle();

    std::optional<engine::ReviewHandle> handle_;
};
