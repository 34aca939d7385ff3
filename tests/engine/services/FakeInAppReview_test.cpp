/*
 * Checks a review service whose clock moves through advance, so the test decides when callbacks
 * run. Requests and launches are queued, a later advance delivers them, and pending tells how many
 * still wait. The handle from a successful request is passed on to launchReview, and calls records
 * the operations in the order they were made.
 */
#include "engine/services/FakeInAppReview.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

struct RequestCase {
    std::string label;
    bool fail;
};

class FakeInAppReviewRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(FakeInAppReviewRequestTest, HandleArrivesThroughAdvanceAfterTheDelay) {
    FakeInAppReview review;
    review.requestDelay = 0.5;
    review.failRequests = GetParam().fail;
    std::optional<Result<ReviewHandle>> got;
    review.requestReviewHandle([&](Result<ReviewHandle> r) { got = std::move(r); });
    EXPECT_FALSE(got) << "never inside the call";
    review.advance(0.3);
    EXPECT_FALSE(got);
    // The two steps add up to 0.6, past the delay of 0.5; after the first one 0.2 was still to go.
    review.advance(0.3);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->ok(), !GetParam().fail);
    if (got->ok()) {
        EXPECT_NE(got->value().id, 0u);
    } else {
        EXPECT_EQ(got->error().message, review.failMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FakeInAppReviewRequestTest,
                         ::testing::Values(RequestCase{"Success", false},
                                           RequestCase{"Failure", true}),
                         [](const auto& info) { return info.param.label; });

TEST(FakeInAppReviewTest, LaunchEndsOnTheNextAdvanceAndIsRecorded) {
    FakeInAppReview review;
    std::optional<ReviewHandle> handle;
    review.requestReviewHandle([&](Result<ReviewHandle> r) {
        // failRequests keeps its default here, so the value is taken without asking ok first.
        handle = r.value();
        review.requestReviewHandle(nullptr);  // a request from a callback waits for the next frame
    });
    review.advance(1.0 / 60);
    ASSERT_TRUE(handle);
    // The nested request is the one left. Had the same advance delivered it as well, this would be
    // 0.
    EXPECT_EQ(review.pending(), 1u);

    bool done = false;
    review.launchReview(*handle, [&] { done = true; });
    EXPECT_FALSE(done);
    review.advance(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(review.calls,
              (std::vector<std::string>{"requestReviewHandle", "requestReviewHandle",
                                        "launchReview " + std::to_string(handle->id)}));
}

}  // namespace
