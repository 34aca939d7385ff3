#include "outreach/rating/RateUs_Game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/input/InputController.h"
#include "tests/parents/PanelRun.h"

using menutest::kFrame;
using Tab = Setting_Panel_New::ScreenList;

namespace {

// The rate button hides the hand at once, bounces, hands over to the rating opener 0.3 s later
// (outside the review countries: the store page) and closes the popup 0.4 s after the press; close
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
        engine::Object* button = m.at(std::string("RateUsPopup/Panel/") + c.button);
        m.tap(button);
        EXPECT_EQ(hand->activeSelf(), std::string(c.button) != "Btn_Rate" || !c.gateOpen);
        // The press bounce runs to its end: the hand going does not cut it short.
        float tallest = 0;
        for (double t = 0; t < 0.2; t += kFrame) {
            m.frame();
            tallest = std::max(tallest, button->transform().localScale.y);
        }
        EXPECT_EQ(tallest > 1.09f, c.gateOpen)
            << "the press peaks at 1.12, the hand's hint at 1.07";
        m.run(0.1 - 3 * kFrame);
        EXPECT_TRUE(m.links->opened.empty());
        m.run(0.05);
        EXPECT_EQ(m.links->opened.size(), c.links);
        EXPECT_EQ(m.top(), "RateUsPopup");
        m.run(0.1);
        EXPECT_EQ(m.top(), c.gateOpen ? "Setting_Panel" : "RateUsPopup");
    }
}

}  // namespace
