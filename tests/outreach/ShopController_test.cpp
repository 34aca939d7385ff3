/*
 * Checks how the shop service derives its country flags, when the support bubble appears and how
 * item links and shop openings are handled. The start step does most of the work: it reads the
 * country, raises the stored launch count and fills the links through which other modules ask
 * about the shop. Country, keyboard mode and stored count must therefore be set before the first
 * frame.
 */
#include "outreach/ShopController.h"

#include <gtest/gtest.h>

#include "foundation/keyboard/KeyboardNavigationController.h"
#include "parents/ParentsLinks.h"
#include "shell/MainScreenLinks.h"
#include "tests/outreach/OutreachRun.h"

namespace {

using outreachtest::OutreachRun;

TEST(ShopController, CountryFlags) {
    struct Case {
        const char* code;
        bool keyboard, shop, review;
    };
    // The shop flag needs an exact US or GB and no keyboard navigation, so lowercase us fails it.
    // The review flag rejects IN in either case and accepts the rest here, even an empty code.
    const Case cases[] = {
        {"US", false, true, true},   {"GB", false, true, true},   {"us", false, false, true},
        {"IN", false, false, false}, {"in", false, false, false}, {"", false, false, true},
        {"US", true, false, true},   {"IN", true, false, false},  {"DE", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("country '") + c.code + (c.keyboard ? "' keyboard" : "'"));
        OutreachRun r;
        r.device->country = c.code;
        KeyboardNavigationController::isKeyBoardNavigation = c.keyboard;
        // Rows that follow a true result still expect false here, so the flag must start over with
        // each run.
        EXPECT_FALSE(ShopController::IsValidCountryForShop.get());  // until the start step
        r.place<ShopController>();
        r.frame();
        EXPECT_EQ(ShopController::IsValidCountryForShop.get(), c.shop);
        EXPECT_EQ(ShopController::IsValidCountryForNativeReview.get(), c.review);
        EXPECT_EQ(ParentsLinks::isShopOffered.get()(), c.shop);
        EXPECT_TRUE(r.log.contains(std::string("Country=") + c.code));
    }
}

TEST(ShopController, SupportBubbleOnItsLaunchesOnce) {
    struct Case {
        int launch;
        bool shown;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true},  {4, false},
                          {5, true},  {11, true}, {51, true}, {52, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        OutreachRun r;
        // The start step adds one to the stored count, so storing 2 makes this launch 3, one of
        // the launches that show the bubble.
        r.setPref("CurrentLaunchCountForShop", c.launch - 1);
        auto* shop = r.place<ShopController>();
        r.frame();
        EXPECT_EQ(shop->CurrentAppLaunchForShop, c.launch);
        EXPECT_EQ(r.pref("CurrentLaunchCountForShop"), c.launch);
        EXPECT_EQ(MainScreenLinks::isShowWayToSupportUs.get()(), c.shown);
        MainScreenLinks::setShopAlreadyShow.get()();
        EXPECT_FALSE(MainScreenLinks::isShowWayToSupportUs.get()());
    }
}

TEST(ShopController, ItemsShareTheBrandLinkAndOpeningsCount) {
    OutreachRun r;
    r.config->set(ShopController::kBrandSearchSetting, "https://shop.invalid/brand");
    auto* shop = r.place<ShopController>();
    r.frame();
    // Ids count from zero in this call: 0 to 5 return the link, while -1 and 6 give an empty
    // string.
    for (int id = 0; id < 6; ++id) EXPECT_EQ(shop->getUrlByID(id), "https://shop.invalid/brand");
    // Item numbers outside 1 to 6 name no item.
    EXPECT_EQ(shop->getUrlByID(-1), "");
    EXPECT_EQ(shop->getUrlByID(6), "");
    // Each call raises the count, stores it and returns the new value, so asking twice is not a
    // harmless read.
    EXPECT_EQ(shop->ShopCount(), 1);
    EXPECT_EQ(shop->ShopCount(), 2);
    EXPECT_EQ(r.pref("ShopOpenCount"), 2);
}

}  // namespace
