#include "outreach/shop/ShopConformPopup.h"

#include <gtest/gtest.h>

#include "tests/outreach/ShopRun.h"

namespace {

using shoptest::ShopRun;

struct LinkCase {
    const char* button;
    const char* brandSetting;  // the brand-search setting; none: the fixture's link
    bool gateClosed;
    const char* link;  // opened after the popup closed, or none
    const char* traced;
    bool closes;
};

// Runs one press on the top shop popup; the popup is `name`, opened from the Shop tab or the
// settings panel's home tab.
void pressAndCheck(ShopRun& m, const std::string& name, const LinkCase& c, double linkDelay) {
    ASSERT_EQ(m.top(), name);
    if (c.gateClosed) m.closeGate(3);
    m.tap(name + "/Panel/" + c.button);
    EXPECT_TRUE(m.links->opened.empty()) << "the link waits for the popup to close";
    m.run(linkDelay + 0.05);
    EXPECT_EQ(m.top() != name, c.closes);
    m.expectLink(c.link, c.traced);
}

// The confirmation popup: the brand-search button opens the item's link, the merchandise button
// the merchandise store, both after the popup has closed; the close button opens nothing; a
// closed gate or a shop link that is not a web page opens nothing.
TEST(ShopConformPopup, LinkButtonsCloseThePopupThenLeaveForTheirStore) {
    const LinkCase cases[] = {
        {"Btn_ShopOnAmazon", nullptr, false, shoptest::kBrandLink, "shop brand search", true},
        {"Btn_Merchandise", nullptr, false, shoptest::kMerchLink, "shop merchandise", true},
        {"Btn_Close", nullptr, false, nullptr, nullptr, true},
        {"Btn_ShopOnAmazon", nullptr, true, nullptr, nullptr, false},
        {"Btn_Close", nullptr, true, nullptr, nullptr, false},
        {"Btn_ShopOnAmazon", "market://search?q=brand", false, nullptr, nullptr, true},
        {"Btn_ShopOnAmazon", "http://shop.invalid/brand", false, nullptr, nullptr, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.gateClosed ? " gate closed" : "") +
                     (c.brandSetting ? std::string(" ") + c.brandSetting : ""));
        ShopRun m(1, c.brandSetting ? c.brandSetting : shoptest::kBrandLink);
        m.openShop();
        m.tap("Item_3");
        m.run(0.45);
        m.settle();
        pressAndCheck(m, "ShopItemBuyConformationPopup", c, ShopConformPopup::kCloseDelay);
        if (c.closes) {
            EXPECT_EQ(m.top(), "Setting_Panel");
        }
    }
}

}  // namespace
