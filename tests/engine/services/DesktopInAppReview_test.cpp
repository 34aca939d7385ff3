/*
 * Checks that a desktop review request never answers inside the call itself: the callback gets its
 * error on the next advance().
 */
#include "engine/services/DesktopInAppReview.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

TEST(DesktopInAppReviewTest, RequestFailsOnTheNextAdvance) {
    DesktopInAppReview review;
    std::optional<Result<ReviewHandle>> got;
    review.requestReviewHandle([&](Result<ReviewHandle> r) { got = std::move(r); });
    EXPECT_FALSE(got);
    review.advance(1.0 / 60);
    ASSERT_TRUE(got);
    ASSERT_FALSE(got->ok());
    EXPECT_EQ(got->error().message, "review not available");
}

}  // namespace
