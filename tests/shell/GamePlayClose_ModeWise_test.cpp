/*
 * Checks where the close control sits for a mode and screen size, and that hiding the screen
 * restores it. Each case sets the size, records the control as loaded, enters the mode, shows the
 * control and compares, then leaves with two back presses and compares again.
 */
#include "shell/GamePlayClose_ModeWise.h"

#include <gtest/gtest.h>

#include "tests/shell/ShellFixture.h"

namespace {

struct PlacementCase {
    const char* name;
    const char* mode;
    int width, height;
    bool moved;
    float y;  // anchored height when moved
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeWiseTest : public shelltest::ShellFixture,
                     public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ModeWiseTest, ThePhoneMovesTheCloseControlAndHidingPutsItBack) {
    const PlacementCase& c = GetParam();
    screen->setSize(c.width, c.height);
    engine::Object* control = gamePlay->find("GamePlayClose");
    // A copy taken before the mode is entered, while t below is a reference to the live transform;
    // both rounds of checks compare against this untouched baseline.
    const engine::Transform stage = control->transform();

    enter(c.mode);
    gameplayUI()->EnableCloseButton();
    const engine::Transform& t = control->transform();
    if (c.moved) {
        // The full width but 22 units, the stage's height, moved down and shrunk.
        EXPECT_FLOAT_EQ(t.sizeDelta.x, -22);
        EXPECT_FLOAT_EQ(t.sizeDelta.y, stage.sizeDelta.y);
        EXPECT_FLOAT_EQ(t.anchoredPosition.x, stage.anchoredPosition.x);
        EXPECT_FLOAT_EQ(t.anchoredPosition.y, c.y);
        EXPECT_FLOAT_EQ(t.localScale.x, 0.85f);
    } else {
        EXPECT_EQ(t.anchoredPosition, stage.anchoredPosition);
        EXPECT_EQ(t.sizeDelta, stage.sizeDelta);
        EXPECT_FLOAT_EQ(t.localScale.x, 1);
    }

    // The first press only warns and the second leaves. The screen must be inactive before the
    // placement is compared, since hiding is what puts it back.
    backKey();
    backKey();
    run(1.3);
    ASSERT_FALSE(gamePlay->activeSelf());
    EXPECT_EQ(t.anchoredPosition, stage.anchoredPosition);
    EXPECT_EQ(t.sizeDelta, stage.sizeDelta);
    EXPECT_FLOAT_EQ(t.localScale.x, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ModeWiseTest,
    ::testing::Values(PlacementCase{"Phone", "PhoneMode", 1920, 1080, true, -45},
                      PlacementCase{"PhoneWideScreen", "PhoneMode", 2400, 1080, true, -70},
                      PlacementCase{"OtherMode", "PictureMode", 1920, 1080, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
