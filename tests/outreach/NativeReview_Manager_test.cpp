/*
 * Drives the rating service through a launch on a simulated clock, with its counters held in
 * preferences and a fake review service recording what is asked for and shown. About two seconds
 * in, the start check either arms the star prompt or, when a review is pending, requests a handle.
 * Closing the star popup turns the chosen stars into counters and may make a review pending. A
 * later display call uses up the held handle. Preferences, network state and failure switches must
 * therefore be set before the clock passes the start check.
 */
#include "outreach/NativeReview_Manager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "outreach/ShopController.h"
#include "parents/Setting_Panel_New.h"
#include "tests/outreach/OutreachRun.h"

namespace {

using outreachtest::OutreachRun;

// The rating service and the shop's country flags, started for launch `launch` in `country`.
struct ReviewRun : OutreachRun {
    NativeReview_Manager* manager = nullptr;
    engine::Object* panelObject = nullptr;

    // The country has to be in place before the frame below, because the shop controller works out
    // the country flags in its start step. The launch number is read through a callback, so it is
    // current whenever it is asked for.
    explicit ReviewRun(int launchNumber, const std::string& country = "US") {
        launch = launchNumber;
        device->country = country;
        ScreenStackHooks::of(e).rateUsURL = [] { return std::string("market://details?id=app"); };
        stack();
        place<ShopController>();
        manager = place<NativeReview_Manager>();
        frame();
    }
    // A settings panel exists (the star popup is normally opened over it).
    void withPanel() {
        // Ratings below five stars change the counters when a panel exists and leave them alone
        // when none does. Rows without a panel run after rows that set Instance, so a panel from
        // an earlier run must not count.
        panelObject = e.stage().createObject("Setting_Panel");
        panelObject->setActive(false);
        Setting_Panel_New::Instance =
            engine::Ref<Setting_Panel_New>(panelObject->addComponent<Setting_Panel_New>());
    }
};

TEST(NativeReviewManager, StartCheckArmsThePromptOnlyOnItsLaunch) {
    struct Case {
        const char* what;
        int launch, autoLaunch;
        const char* country;
        int rateUsDone, pending, armed;
    };
    // Arming needs all of these together: the launch equals the stored count, a review country, no
    // earlier rating and no pending review. Launch 2 with count 2 arms, launch 3 with count 2 does
    // not, so a missed launch is not made up later.
    const Case cases[] = {
        {"launch 1 of a fresh install", 1, 2, "US", 0, 0, 0},
        {"launch 2 of a fresh install", 2, 2, "US", 0, 0, 1},
        {"A = 0 never matches", 2, 0, "US", 0, 0, 0},
        {"outside the review countries", 2, 2, "IN", 0, 0, 0},
        {"already rated", 2, 2, "US", 1, 0, 0},
        {"a review is pending", 2, 2, "US", 0, 1, 0},
        {"a launch past A", 3, 2, "US", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReviewRun r(c.launch, c.country);
        r.setPref("AutoLaunchStarRatingLaunchCount", c.autoLaunch);
        r.setPref("RateUsDone", c.rateUsDone);
        r.setPref("ShouldShowNativeReview", c.pending);
        // The two runs bracket the start check: at about 1.9 s nothing may have happened yet, and
        // 0.2 s later the outcome must be stored. The preferences above are written after the
        // service has started, so they count because the check reads them late.
        r.run(1.9);
        EXPECT_EQ(r.pref("IsDisplayAutoLaunchStarRating"), 0);
        r.run(0.2);
        EXPECT_EQ(r.pref("IsDisplayAutoLaunchStarRating"), c.armed);
        // A pending review asks for a handle at the start check.
        EXPECT_EQ(r.review->calls.size(), c.pending ? 1u : 0u);
    }
}

TEST(NativeReviewManager, NothingIsArmedWhereTheRatingFlowIsOff) {
    ReviewRun r(2);
    // Launch 2 in the US with a stored count of 2 is the row that arms in the test above, so the 0
    // expected here comes from what this test adds: the SDK level and the profile controller.
    r.device->sdk = 23;
    r.place<AudioManager>();  // the profiles hand it the child's sound status
    r.place<MultiUserController>();
    r.setPref("AutoLaunchStarRatingLaunchCount", 2);
    r.run(2.1);
    EXPECT_EQ(r.pref("IsDisplayAutoLaunchStarRating"), 0);
}

TEST(NativeReviewManager, StarOutcomeSetsTheCounters) {
    struct Case {
        const char* what;
        int launch, stars, dislikes, lastShown;
        bool panel;
        int autoLaunch, dislikesAfter, given, pending;
    };
    // A first low rating at launch 4 moves the prompt to launch 11. A second one stores 0, which
    // matches no launch and so ends the automatic prompt. Five stars also store 0, and make a
    // review pending if the last one is at least ten launches back: 13 - 3 = 10 passes, 12 - 3 = 9
    // does not.
    const Case cases[] = {
        {"three stars, first time", 4, 3, 0, 0, true, 11, 1, 3, 0},
        {"below five again", 9, 2, 1, 0, true, 0, 2, 2, 0},
        {"below five with no panel", 4, 3, 0, 0, false, 5, 0, -1, 0},
        {"no star chosen", 4, 0, 0, 0, true, 5, 0, -1, 0},
        {"five stars, never reviewed", 4, 5, 0, 0, true, 0, 0, 5, 1},
        {"five stars 9 launches after a review", 12, 5, 0, 3, true, 0, 0, 5, 0},
        {"five stars 10 launches after a review", 13, 5, 0, 3, true, 0, 0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReviewRun r(c.launch);
        if (c.panel) r.withPanel();
        r.setPref("AutoLaunchStarRatingLaunchCount", 5);
        r.setPref("DisLikeCounter", c.dislikes);
        // A stored 0 means no review so far, not launch 0: at launch 4 the distance would be just
        // 4, yet five stars still make a review pending.
        r.setPref("LastNativeReviewDisplayedInLaunchCount", c.lastShown);
        // The clock has not reached the start check here, so a handle request counted below can
        // come from the rating alone.
        r.manager->CallAfterClose(c.stars);
        EXPECT_TRUE(r.log.contains("CallAfterClose : " + std::to_string(c.stars)));
        EXPECT_EQ(r.pref("AutoLaunchStarRatingLaunchCount"), c.autoLaunch);
        EXPECT_EQ(r.pref("DisLikeCounter"), c.dislikesAfter);
        // The fallback of -1 tells a key that was not written from a stored 0, which matters for
        // the row where no star is chosen.
        EXPECT_EQ(r.pref("GivenNumberOfStar", -1), c.given);
        EXPECT_EQ(r.pref("ShouldShowNativeReview"), c.pending);
        // A review country asks for a handle when five stars make a review pending.
        EXPECT_EQ(r.review->calls.size(), c.pending ? 1u : 0u);
        EXPECT_TRUE(r.links->opened.empty());
    }
}

TEST(NativeReviewManager, FiveStarsOutsideReviewCountriesOpenTheStorePage) {
    ReviewRun r(6, "in");
    r.manager->CallAfterClose(5);
    EXPECT_EQ(r.links->opened, std::vector<std::string>{"market://details?id=app"});
    EXPECT_EQ(r.pref("ShouldShowNativeReview"), 0);
    // Opening the store page stamps the launch as a displayed review would, but RateUsDone stays
    // 0, whereas a displayed review sets it to 1.
    EXPECT_EQ(r.pref("LastNativeReviewDisplayedInLaunchCount"), 6);
    EXPECT_EQ(r.pref("RateUsDone"), 0);
    EXPECT_TRUE(r.review->calls.empty());
}

TEST(NativeReviewManager, ReviewDisplayNeedsAHeldHandle) {
    struct Case {
        const char* what;
        bool failRequest;
        bool shown;
    };
    for (const Case& c : {Case{"no handle", true, false}, Case{"a handle", false, true}}) {
        SCOPED_TRACE(c.what);
        ReviewRun r(5);
        // This must be set before the run below, since the start check sends its request during
        // that run.
        r.review->failRequests = c.failRequest;
        r.setPref("ShouldShowNativeReview", 1);
        r.setPref("NextDisplayShopCount", 5);
        r.run(2.1);  // the start check asks for a handle
        EXPECT_EQ(r.manager->DisplayReviewConditions(), c.shown);
        r.run(0.2);
        // Without a handle the pending mark survives, and that mark is what makes a start check
        // ask for a handle. With one, the mark is cleared and the shop count moves from 5 to 6.
        EXPECT_EQ(r.pref("ShouldShowNativeReview"), c.shown ? 0 : 1);
        EXPECT_EQ(r.pref("RateUsDone"), c.shown ? 1 : 0);
        EXPECT_EQ(r.pref("NextDisplayShopCount", 2), c.shown ? 6 : 5);
        EXPECT_EQ(r.pref("LastNativeReviewDisplayedInLaunchCount"), c.shown ? 5 : 0);
        EXPECT_EQ(r.review->launched.size(), c.shown ? 1u : 0u);
    }
}

TEST(NativeReviewManager, AUsedHandleShowsAndCountsNothingMore) {
    ReviewRun r(5);
    r.setPref("ShouldShowNativeReview", 1);
    r.run(2.1);
    ASSERT_TRUE(r.manager->isRequestSuccess());
    ASSERT_TRUE(r.manager->DisplayReviewConditions());
    r.run(0.2);
    EXPECT_FALSE(r.manager->isRequestSuccess());
    // The rating opener again: nothing opens, so nothing is counted.
    r.stack()->OpenRateUS();
    r.run(0.2);
    EXPECT_EQ(r.review->launched.size(), 1u);
    EXPECT_EQ(r.pref("RateUsDone"), 1);
    // The review display has nothing to show with the handle used.
    r.setPref("ShouldShowNativeReview", 1);
    // The pending mark is set again first, so the refusal is due to the used handle and not to a
    // missing mark.
    EXPECT_FALSE(r.manager->DisplayReviewConditions());
}

TEST(NativeReviewManager, TwoRequestsEitherOrderLeaveAHandle) {
    // The start check's request and a five-star rating's: whichever ends last, a handle from the
    // one that succeeded stays held.
    for (bool failFirst : {true, false}) {
        SCOPED_TRACE(failFirst ? "the first fails" : "the second fails");
        ReviewRun r(5);
        // With a 1 s delay the first request ends at 1.0 s and the second, sent at 0.5 s, at 1.5
        // s. The checks at 1.1 s and 1.7 s fall after each ending. A request keeps the outcome
        // chosen when it was sent, so flipping the switch halfway does not touch the first.
        r.review->requestDelay = 1.0;
        r.review->failRequests = failFirst;
        r.manager->RequestReviewFlow();
        r.run(0.5);
        r.review->failRequests = !failFirst;
        r.manager->RequestReviewFlow();
        r.run(0.6);
        EXPECT_EQ(r.manager->isRequestSuccess(), !failFirst);
        r.run(0.6);
        // When the second request is the one that fails, its failure must not drop the handle
        // already held.
        EXPECT_TRUE(r.manager->isRequestSuccess());
    }
}

TEST(NativeReviewManager, OfflineAsksForNoHandle) {
    ReviewRun r(5);
    r.reachability->state = engine::NetworkReachability::NotReachable;
    r.setPref("ShouldShowNativeReview", 1);
    r.run(2.1);
    EXPECT_TRUE(r.review->calls.empty());
    EXPECT_EQ(r.pref("ShouldShowNativeReview"), 1);
}

TEST(NativeReviewManager, DebugBuildShortensTheIncrements) {
    // The plain run is used because the debug flag must be set before the service starts, and
    // ReviewRun's constructor has already started it.
    OutreachRun r;
    r.device->debugBuild = true;
    auto* manager = r.place<NativeReview_Manager>();
    r.frame();
    EXPECT_EQ(manager->AutoLaunchStarRatingLaunchCountIncrement_NewUser, 3);
    EXPECT_EQ(manager->AutoLaunchStarRatingLaunchCountIncrement_OldUser, 3);
    EXPECT_EQ(manager->AutoLaunchStarRatingLaunchCount, 2);
}

}  // namespace
