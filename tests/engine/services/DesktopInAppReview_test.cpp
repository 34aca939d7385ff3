/*
 * Drives the desktop review service by hand through advance, which is what delivers the answer to
 * a request. By default the answer is an error; with true passed to the constructor it is a handle
 * that launchReview accepts.
 */
#include "engine/services/DesktopInAppReview.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(DesktopInAppReviewTest, RequestFailsOnTheNextAdvance) {
    DesktopInAppReview review;
    std::optional<Result<ReviewHandle>> got;
    review.requestReviewHandle([&](Result<ReviewHandle> r) { got = std::move(r); });
    // The callback must not run inside the request itself.
    EXPECT_FALSE(got);
    review.advance(1.0 / 60);
    ASSERT_TRUE(got);
    ASSERT_FALSE(got->ok());
    EXPECT_EQ(got->error().message, "review not available");
}

}  // namespace

namespace {

TEST(DesktopInAppReviewTest, StandInHandsAHandleHalfASecondLaterAndSaysWhenShown) {
    engine::LogCapture log;
    DesktopInAppReview review(true);
    std::optional<Result<ReviewHandle>> got;
    review.requestReviewHandle([&](Result<ReviewHandle> r) { got = std::move(r); });
    review.advance(0.4);
    EXPECT_FALSE(got);
    // Brings the total to 0.5 s, when the handle is due.
    review.advance(0.1);
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->ok());
    review.launchReview(**got, nullptr, "in-app review");
    EXPECT_TRUE(log.contains("In-app review shown"));
}

}  // namespace
