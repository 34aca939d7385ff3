#include "outreach/shop/ShopScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "outreach/shop/ShopConformPopup.h"
#include "tests/outreach/ShopRun.h"

namespace {

using shoptest::ShopRun;

// The support-share popup comes a second after the Shop tab's first counted opening and every
// third after, only while the tab is still shown and the panel is on top.
TEST(ShopScreen, SupportSharePopupOnTheFirstOpeningAndEveryThirdAfter) {
    enum class Then { Stay, LeaveTab, PopupOnTop };
    struct Case {
        int earlier;  // openings counted before this one
        Then then;
        bool opens;
    };
    const Case cases[] = {
        {0, Then::Stay, true},  {1, Then::Stay, false},     {2, Then::Stay, false},
        {3, Then::Stay, true},  {4, Then::Stay, false},     {6, Then::Stay, true},
        {12, Then::Stay, true}, {0, Then::LeaveTab, false}, {0, Then::PopupOnTop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opening " + std::to_string(c.earlier + 1) + " then " +
                     std::to_string(static_cast<int>(c.then)));
        ShopRun m(c.earlier);
        m.open(Setting_Panel_New::ScreenList::Shop);
        EXPECT_EQ(m.pref("ShopOpenCount"), c.earlier + 1);
        m.run(0.6);
        if (c.then == Then::LeaveTab) m.tap("tab_Settings");
        if (c.then == Then::PopupOnTop) {
            m.addPopup("Other");
            ASSERT_NE(StackManager::Instance()->SpawnUIScreen("Other"), nullptr);
        }
        m.run(0.3);
        EXPECT_NE(m.top(), "WayToSupportShare") << "not before 1 s";
        m.run(0.2);
        EXPECT_EQ(m.top() == "WayToSupportShare", c.opens);
        // Shown again, the same page counts no second opening.
        if (c.then == Then::LeaveTab) {
            m.run(0.5);
            m.tap("tab_Shop");
            m.run(1.2);
            EXPECT_EQ(m.pref("ShopOpenCount"), c.earlier + 1);
            EXPECT_NE(m.top(), "WayToSupportShare");
        }
    }
}

// Each item button opens the confirmation popup with the item's store link 0.4 s after the
// press; a button whose name holds no item of the shop is ignored.
TEST(ShopScreen, ItemButtonsOpenTheConfirmationWithTheirLink) {
    struct Case {
        const char* name;  // the pressed button's name
        bool opens;
    };
    const Case cases[] = {
        {"Item_1", true},   {"Item_3", true},
        {"Item_6", true},   {"Item_0", false},
        {"Item_7", false},  {"Item_", false},
        {"Item_2x", false}, {"Item", false},
        {"Item_-1", false}, {"Item_99999999999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopRun m;
        m.openShop();
        engine::Object* button = m.at("Main_Shop/_Scroll/Viewport/Content/Item_2");
        ASSERT_NE(button, nullptr);
        button->setName(c.name);
        m.tap(button);
        m.run(0.3);
        EXPECT_EQ(m.top(), "Setting_Panel") << "not before 0.4 s";
        m.run(0.15);
        if (!c.opens) {
            EXPECT_EQ(m.top(), "Setting_Panel");
            EXPECT_TRUE(InputController::canInput()) << "an ignored press closes no gate";
            continue;
        }
        ASSERT_EQ(m.top(), "ShopItemBuyConformationPopup");
        auto* popup = StackManager::Instance()->PeekScreen()->getComponent<ShopConformPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->UrlOpen, shoptest::kBrandLink);
        // It asks about the pressed item: the mug's picture.
        engine::Object* picture = popup->object()->find("Panel/Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getComponent<engine::Image>()->spritePath, "Sprites/Shop/Mug");
    }
}

TEST(ShopScreen, ItemPressesWaitForTheInputGate) {
    ShopRun m;
    m.openShop();
    m.closeGate(2);
    m.tap("Item_4");
    m.run(1);
    EXPECT_EQ(m.top(), "Setting_Panel");
}

// The scroll hint: only at the page's very first showing and only when the input gate is open
// then; the flag is taken either way.
TEST(ShopScreen, ScrollHintRunsOnceAndOnlyThroughAnOpenGate) {
    for (const bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        ShopRun m;
        ASSERT_TRUE(m.store.prefs->setInt("IsFirstTimeScroll", 0));
        m.open(Setting_Panel_New::ScreenList::Home);
        m.run(1);
        engine::Object* page = m.panel()->object()->find("MainSelectionPanel/Main_Shop");
        ASSERT_NE(page, nullptr);
        if (!gateOpen) m.closeGate(1);
        page->setActive(true);
        EXPECT_EQ(m.pref("IsFirstTimeScroll"), 1);
        m.frame();
        engine::ScrollRect* scroll = m.scroll();
        ASSERT_NE(scroll, nullptr);
        if (!gateOpen) {
            EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 0.01);
            continue;
        }
        EXPECT_FALSE(InputController::canInput()) << "the hint closes the gate for 3 s";
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 0.01) << "starts at the right end";
        m.run(1.4);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 0.01);
        m.run(2.2);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 0.01) << "back at the left end";
        EXPECT_TRUE(InputController::canInput());
        // Never again.
        page->setActive(false);
        page->setActive(true);
        m.frame();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 0.01);
    }
}

}  // namespace
