#include "outreach/rating/RateUs_Game.h"

#include <gtest/gtest.h>

#include "foundation/input/InputController.h"
#include "tests/parents/PanelRun.h"

using menutest::kFrame;
using Tab = Setting_Panel_New::ScreenList;

namespace {

// The rate button hides the hand at once, hands over to the rating opener 0.3 s later (outside
// the review countries: the store page) and closes the popup 0.4 s after the press; close
// only closes. Neither does anything while the gate is shut.
TEST(RateUs_Game, RateHandsOverAfterAThirdOfASecondAndBothClose) {
    struct Case {
        const char* button;
        bool gateOpen;
        std::size_t links;
    };
    const Case cases[] = {
        {"Btn_Rate", true, 1},
        {"Btn_Close", true, 0},
        {"Btn_Rate", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.gateOpen ? "" : ", gate shut"));
        paneltest::PanelRun m;
        m.store.device->country = "IN";
        m.boot();
        m.open(Tab::Home);
        m.run(2.5);
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen("RateUsPopup"), nullptr);
        m.run(0.5);
        engine::Object* hand = m.at("RateUsPopup/Panel/Btn_Rate/HandClickReview");
        if (!c.gateOpen) InputController::Instance()->DisableInputForDelay(5);
        m.tap(std::string("RateUsPopup/Panel/") + c.button);
        EXPECT_EQ(hand->activeSelf(), std::string(c.button) != "Btn_Rate" || !c.gateOpen);
        m.run(0.3 - 3 * kFrame);
        EXPECT_TRUE(m.links->opened.empty());
        m.run(0.05);
        EXPECT_EQ(m.links->opened.size(), c.links);
        EXPECT_EQ(m.top(), "RateUsPopup");
        m.run(0.1);
        EXPECT_EQ(m.top(), c.gateOpen ? "Setting_Panel" : "RateUsPopup");
    }
}

}  // namespace
