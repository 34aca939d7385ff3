/*
 * Runs the loaded menu to chosen moments and reads the slogan banner's text and alpha there. The
 * fixture loads the menu and finds the banner before its tests, which take r.now() as the moment
 * the banner was shown and count from it. The language test builds its own run, because it sets
 * the language before the load.
 */
#include "outreach/story/SloganUpdate.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/shell/MenuRun.h"

namespace {

struct Slogan : testing::Test {
    menutest::MenuRun r;
    engine::Object* banner = nullptr;

    void SetUp() override {
        r.load();
        banner = r.find("UICanvas/MainScreen/SloganBanner");
        ASSERT_NE(banner, nullptr);
    }
    engine::Text* text() { return banner->find("txt_Slogan")->getComponent<engine::Text>(); }
};

TEST_F(Slogan, ThreeLinesComeRoundEverySevenPointEightSeconds) {
    const double shownAt = r.now();
    struct Step {
        double at;  // seconds since the banner was shown
        const char* line;
        float alpha;  // at least this opaque; 0: transparent
    };
    // The lines appear 7.8 s apart: 1.25, 9.05, 16.85, then 24.65 = 1.25 + 3 * 7.8, where the
    // first one returns. The offsets rise, so one run passes through them in order.
    const Step steps[] = {
        {1.1, "", 0},
        {1.25, "Check out our inspirational story.", 0.01f},
        {2.3, "Check out our inspirational story.", 1},
        {7.2, "Check out our inspirational story.", 0.7f},  // fading out
        {8.5, "", 0},
        {9.05, "The story behind our journey.", 0.01f},
        {16.85, "Why we create free apps without ads?", 0.01f},
        {24.65, "Check out our inspirational story.", 0.01f},
    };
    for (const Step& s : steps) {
        r.runTo(shownAt + s.at);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(text()->text, s.line);
        // A visible line needs a lower bound only, as its alpha moves during a fade; a cleared one
        // must be at exactly 0.
        if (s.alpha > 0)
            EXPECT_GE(text()->color.a, s.alpha);
        else
            EXPECT_FLOAT_EQ(text()->color.a, 0);
    }
}

TEST_F(Slogan, HidingMidFadeLeavesAnEmptyClearTextAndShowingAgainStartsOver) {
    const double shownAt = r.now();
    r.runTo(shownAt + 9.5);  // the second line, fading in
    ASSERT_EQ(text()->text, "The story behind our journey.");
    banner->setActive(false);
    r.run(1.0);
    EXPECT_EQ(text()->text, "");
    EXPECT_FLOAT_EQ(text()->color.a, 0);
    banner->setActive(true);
    const double again = r.now();
    r.runTo(again + 1.0);
    // A resumed cycle would still hold a line here; an empty text shows that the initial wait runs
    // again.
    EXPECT_EQ(text()->text, "");
    r.runTo(again + 1.3);
    EXPECT_EQ(text()->text, "Check out our inspirational story.");
}

TEST(SloganLanguage, TheLinesFollowTheDevicesLanguage) {
    menutest::MenuRun r;
    r.store.device->language = "Hindi";
    r.load();
    r.runTo(r.now() + 1.3);
    auto* text =
        r.find("UICanvas/MainScreen/SloganBanner/txt_Slogan")->getComponent<engine::Text>();
    EXPECT_EQ(text->text, "हमारी प्रेरक कहानी देखिए।");
}

}  // namespace
