#include "outreach/rating/ReviewAndSupportPopup.h"

#include <gtest/gtest.h>

#include "foundation/input/InputController.h"
#include "tests/parents/PanelRun.h"

using Tab = Setting_Panel_New::ScreenList;

namespace {

// The review prompt over the settings panel's home tab, on a device outside the review
// countries, where the rating opener opens the store page.
struct ReviewRun : paneltest::PanelRun {
    void start() {
        store.device->country = "IN";
        boot();
        open(Tab::Home);
        run(2.5);
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen("ReviewAndRatePopup"), nullptr);
        run(0.5);  // dropped in
    }
};

TEST(ReviewAndSupportPopup, RateOpensTheStorePageAndCloseOnlyCloses) {
    struct Case {
        const char* button;
        bool gateOpen;
        const char* top;
        std::size_t links;
        int rateUsDone;
    };
    const Case cases[] = {
        {"ReviewAndRatePopup/Panel/Btn_Rate", true, "Setting_Panel", 1, 1},
        {"ReviewAndRatePopup/Panel/Btn_Close", true, "Setting_Panel", 0, 0},
        {"ReviewAndRatePopup/Panel/Btn_Rate", false, "ReviewAndRatePopup", 0, 0},
        {"ReviewAndRatePopup/Panel/Btn_Close", false, "ReviewAndRatePopup", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.gateOpen ? "" : ", gate shut"));
        ReviewRun m;
        m.start();
        if (!c.gateOpen) InputController::Instance()->DisableInputForDelay(5);
        m.tap(c.button);
        m.run(0.3);
        EXPECT_EQ(m.top(), c.top);
        EXPECT_EQ(m.links->opened.size(), c.links);
        EXPECT_EQ(m.pref("RateUsDone"), c.rateUsDone);
    }
}

// The hand keeps bouncing the rate button; hidden, it leaves the button at its own size.
TEST(ReviewAndSupportPopup, TheHandBouncesTheRateButtonUntilItIsHidden) {
    ReviewRun m;
    m.start();
    engine::Object* rate = m.at("ReviewAndRatePopup/Panel/Btn_Rate");
    bool bounced = false;
    for (int i = 0; i < 90 && !bounced; ++i) {
        m.frame();
        bounced = rate->transform().localScale.y > 1.01f;
    }
    EXPECT_TRUE(bounced);
    rate->find("HandClickReview")->setActive(false);
    EXPECT_FLOAT_EQ(rate->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(rate->transform().localScale.y, 1);
    m.run(1.5);
    EXPECT_FLOAT_EQ(rate->transform().localScale.y, 1) << "no bounce without the hand";
}

}  // namespace
