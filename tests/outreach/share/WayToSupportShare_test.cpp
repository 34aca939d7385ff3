#include "outreach/share/WayToSupportShare.h"

#include <gtest/gtest.h>

#include "tests/outreach/ShopRun.h"

namespace {

using shoptest::ShopRun;

// The support-share popup of the Shop tab's first opening: its share button shares the default
// message with the share picture to no app, at once; its close button goes back to the panel.
TEST(WayToSupportShare, SharesTheAppAtOnceAndClosesByItsButton) {
    ShopRun m(0);
    m.openShop();
    m.run(0.5);
    ASSERT_EQ(m.top(), "WayToSupportShare");
    m.settle();
    m.clearSounds();
    m.tap("WayToSupportShare/Panel/Btn_Share");
    ASSERT_EQ(m.sheet->requests.size(), 1u);
    const engine::ShareRequest& shared = m.sheet->requests[0];
    EXPECT_EQ(shared.mimeType, "image/png");
    EXPECT_FALSE(shared.targetApp.has_value());
    EXPECT_FALSE(shared.text.empty());
    EXPECT_EQ(m.starts("ButtonClick"), 1);
    EXPECT_EQ(m.top(), "WayToSupportShare") << "sharing keeps the popup";
    // The share closed the gate for 0.5 s: a second press in that time does nothing.
    m.tap("WayToSupportShare/Panel/Btn_Share");
    EXPECT_EQ(m.sheet->requests.size(), 1u);
    m.run(0.5);
    m.tap("WayToSupportShare/Panel/Btn_Close");
    EXPECT_EQ(m.top(), "Setting_Panel");
}

TEST(WayToSupportShare, ButtonsWaitForTheInputGate) {
    ShopRun m(0);
    m.openShop();
    m.run(0.5);
    ASSERT_EQ(m.top(), "WayToSupportShare");
    m.settle();
    for (const char* button : {"Btn_Share", "Btn_Close"}) {
        m.closeGate(2);
        m.tap(std::string("WayToSupportShare/Panel/") + button);
        EXPECT_EQ(m.top(), "WayToSupportShare") << button;
    }
    EXPECT_TRUE(m.sheet->requests.empty());
}

}  // namespace
