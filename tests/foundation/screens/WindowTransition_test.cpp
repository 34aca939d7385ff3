/*
 * Opens popups whose templates carry a WindowTransition and steps the clock to follow the window's
 * height. Windows drop in from above, and on closing they either move out downwards first or go at
 * once, ending destroyed or hidden as the template says. The last test goes through
 * ExtentionMenthods, whose calls return false for a window without a transition.
 */
#include "foundation/screens/WindowTransition.h"

#include <gtest/gtest.h>

#include "engine/ui/UiTypes.h"
#include "foundation/screens/ExtentionMenthods.h"
#include "tests/foundation/screens/ScreenFixture.h"

using screentest::ScreenFixture;

namespace {

constexpr double kFrame = 1.0 / 60;

// Builds a popup template whose transition names its two children, Window and Backdrop. The text
// in extra becomes further attributes of the transition. Backdrop starts fully transparent, so its
// fade can be measured.
std::string popupWithTransition(const std::string& name, const std::string& extra = "") {
    return "<Object name=\"" + name + R"(" anchorMin="0,0" anchorMax="1,1">
  <WindowTransition WindowContent="Window" imgBlackBG="Backdrop" )" +
           extra + R"(/>
  <Object name="Backdrop" anchorMin="0,0" anchorMax="1,1"><Image color="0,0,0,0"/></Object>
  <Object name="Window" size="900,600"/>
</Object>)";
}

struct TransitionFixture : ScreenFixture {
    TransitionFixture() {
        // The templates contain an Image, so the UI types are registered before any popup is
        // spawned.
        engine::registerUiTypes(e.registry());
        files["Prefabs/UIScreens/ParentSectionPopUp"] = popupWithTransition("ParentSectionPopUp");
        files["Prefabs/UIScreens/ReviewAndRatePopup"] = popupWithTransition("ReviewAndRatePopup");
        files["Prefabs/UIScreens/Leaving"] =
            popupWithTransition("Leaving", R"(doAnimateOnDespawn="true")");
        files["Prefabs/UIScreens/Hiding"] =
            popupWithTransition("Hiding", R"(doAnimateOnDespawn="true" RemoveOnDespawn="false")");
    }
    // Seconds until the window's local height first reaches 0.
    double dropTime(engine::Object* window) {
        double t = 0;
        // The limit of 2 s ends the loop for a window that never arrives, and the returned time
        // then fails the check.
        while (window->transform().anchoredPosition.y > 0 && t < 2) {
            e.step(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST(WindowTransition, PopupsDropInWithinTheirTime) {
    const std::pair<const char*, double> cases[] = {
        {"ParentSectionPopUp", 0.4},
        {"ReviewAndRatePopup", 0.2},
    };
    for (auto [name, seconds] : cases) {
        SCOPED_TRACE(name);
        TransitionFixture f;
        engine::Object* popup = f.stack->SpawnUIScreen(name);
        ASSERT_NE(popup, nullptr);
        engine::Object* window = popup->find("Window");
        EXPECT_EQ(window->transform().anchoredPosition.y, 1200) << "it starts above the screen";
        // Time is counted in whole frames, 24 for 0.4 s and 12 for 0.2 s, hence the tolerance of
        // two frames.
        EXPECT_NEAR(f.dropTime(window), seconds, 2 * kFrame);
        EXPECT_EQ(window->transform().anchoredPosition.y, 0);
        f.run(0.4);
        EXPECT_NEAR(popup->find("Backdrop")->getComponent<engine::Image>()->color.a, 0.75f, 1e-5);
    }
}

TEST(WindowTransition, AWindowWithoutTransitionIsInPlaceAtOnce) {
    ScreenFixture f;
    engine::Object* popup = f.stack->SpawnUIScreen("HelpPopup");
    EXPECT_FALSE(ExtentionMenthods::OnWindowSpawned(popup));
    EXPECT_EQ(popup->transform().anchoredPosition, engine::Vec2(0, 0));
}

TEST(WindowTransition, ClosingLeavesDownwardsThenDestroysOrHides) {
    TransitionFixture f;
    engine::Ref<engine::Object> leaving(f.stack->SpawnUIScreen("Leaving"));
    f.run(0.5);
    leaving->getComponent<WindowTransition>()->OnWindowDespawn();
    // Checked part way: at 0.3 s the window is far below its place but the popup still exists, and
    // by 0.5 s it is destroyed.
    f.run(0.3);
    ASSERT_TRUE(leaving);
    EXPECT_LT(leaving->find("Window")->transform().anchoredPosition.y, -500);
    f.run(0.2);
    EXPECT_FALSE(leaving) << "gone once it has left the screen";

    engine::Object* hiding = f.stack->SpawnUIScreen("Hiding");
    // RemoveOnDespawn="false" ends the same move by hiding the popup, so the object can still be
    // read here.
    hiding->getComponent<WindowTransition>()->OnWindowDespawn();
    f.run(0.5);
    EXPECT_FALSE(hiding->isDestroyed());
    EXPECT_FALSE(hiding->activeSelf());

    engine::Ref<engine::Object> atOnce(f.stack->SpawnUIScreen("ParentSectionPopUp"));
    atOnce->getComponent<WindowTransition>()->OnWindowDespawn();
    EXPECT_FALSE(atOnce) << "without the leaving move it goes at once";
}

// The window is removed by identity, not by popping the top: lower goes from beneath HelpPopup,
// and a second one goes from the top with the same call.
TEST(WindowTransition, OnWindowDepawnedTakesOnlyItsOwnWindowOffTheStack) {
    TransitionFixture f;
    engine::Object* lower = f.stack->SpawnUIScreen("ParentSectionPopUp");
    f.stack->SpawnUIScreen("HelpPopup");
    EXPECT_TRUE(ExtentionMenthods::OnWindowDepawned(lower));
    EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"MainScreen", "HelpPopup"}))
        << "the popup above it stays open";

    engine::Object* top = f.stack->SpawnUIScreen("ParentSectionPopUp");
    EXPECT_TRUE(ExtentionMenthods::OnWindowDepawned(top));
    EXPECT_EQ(f.stackNames(), (std::vector<std::string>{"MainScreen", "HelpPopup"}));

    EXPECT_FALSE(ExtentionMenthods::OnWindowDepawned(f.stack->PeekScreen()))
        << "a window without a transition is left alone";
    EXPECT_EQ(f.stack->GetPeekScreenName(), "HelpPopup");
}

}  // namespace
