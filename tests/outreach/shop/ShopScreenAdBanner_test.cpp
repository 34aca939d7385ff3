/*
 * Presses the buttons of the two shop banners and checks how long the banner stays and which store
 * link, if any, opens once it has gone. The first test takes its rows from a table, each with a
 * fresh ShopRun; the second closes the input gate before each press and expects the banner to
 * stay.
 */
#include "outreach/shop/ShopScreenAdBanner.h"

#include <gtest/gtest.h>

#include "tests/outreach/ShopRun.h"

namespace {

using shoptest::ShopRun;

// Both banners offer the first item's link and the merchandise store; each closes first. The
// close button closes the banner 0.5 s after the press.
TEST(ShopScreenAdBanner, BannersLeaveForTheirStoreOrClose) {
    struct Case {
        const char* banner;
        const char* button;
        const char* link;
        const char* traced;
        double delay;
    };
    const Case cases[] = {
        {"ShopScreenBanner1", "Btn_ShopOnAmazon", shoptest::kBrandLink, "shop brand search",
         ShopScreenAdBanner::kLinkDelay},
        {"ShopScreenBanner2", "Btn_ShopOnAmazon", shoptest::kBrandLink, "shop brand search",
         ShopScreenAdBanner::kLinkDelay},
        {"ShopScreenBanner1", "Btn_Merchandise", shoptest::kMerchLink, "shop merchandise",
         ShopScreenAdBanner::kLinkDelay},
        {"ShopScreenBanner2", "Btn_Close", nullptr, nullptr, ShopScreenAdBanner::kCloseDelay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.banner) + " " + c.button);
        ShopRun m;
        m.openShop();
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(c.banner), nullptr);
        m.settle();
        m.tap(std::string(c.banner) + "/Panel/" + c.button);
        // Brackets the row's delay: with 0.5 s the checks fall at 0.45 s, when nothing may have
        // happened yet, and at 0.55 s, when the banner must be gone.
        m.run(c.delay - 0.05);
        EXPECT_EQ(m.top(), c.banner) << "not before its delay";
        EXPECT_TRUE(m.links->opened.empty());
        m.run(0.1);
        EXPECT_EQ(m.top(), "Setting_Panel");
        m.expectLink(c.link, c.traced);
    }
}

TEST(ShopScreenAdBanner, ButtonsWaitForTheInputGate) {
    ShopRun m;
    m.openShop();
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("ShopScreenBanner1"), nullptr);
    m.settle();
    for (const char* button : {"Btn_ShopOnAmazon", "Btn_Merchandise", "Btn_Close"}) {
        m.closeGate(2);
        m.tap(std::string("ShopScreenBanner1/Panel/") + button);
        // A banner closes only after its delay, so a check straight after the press would pass
        // even if the press had been accepted.
        m.run(0.8);
        EXPECT_EQ(m.top(), "ShopScreenBanner1") << button;
    }
    EXPECT_TRUE(m.links->opened.empty());
}

}  // namespace
