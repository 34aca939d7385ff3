/*
 * Computes where the app's screen sits in a window and converts points between the two, checked
 * with plain numbers and no real window. The first test fixes the placement and the second relies
 * on one of those placements for its conversions.
 */
#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(LetterboxTest, ScreenFillsTheWindowUnlessTheOrientationDisagreesWithItsShape) {
    struct Case {
        const char* what;
        int w, h;
        ScreenOrientation shown;
        int x, y, width, height;
    };
    // Bars appear when the orientation and the window's shape disagree; the screen then takes the
    // window's proportions turned on their side. For 1280 x 720 in portrait the width is 720 * 720
    // / 1280 = 405, and x is (1280 - 405) / 2 = 437.5, cut to 437.
    const Case cases[] = {
        {"landscape in a landscape window", 1280, 720, ScreenOrientation::LandscapeLeft, 0, 0, 1280,
         720},
        {"a wider window stays whole: the canvas scaler fits the design", 2340, 1080,
         ScreenOrientation::LandscapeRight, 0, 0, 2340, 1080},
        {"the toy phone's portrait in a landscape window", 1280, 720, ScreenOrientation::Portrait,
         437, 0, 405, 720},
        {"landscape in a window dragged upright", 600, 1000, ScreenOrientation::LandscapeLeft, 0,
         320, 600, 360},
        {"portrait in a portrait window", 600, 1000, ScreenOrientation::PortraitUpsideDown, 0, 0,
         600, 1000},
        {"a square window counts as landscape", 500, 500, ScreenOrientation::Portrait, 0, 0, 500,
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Letterbox box(c.w, c.h, c.shown);
        EXPECT_EQ(box.x(), c.x);
        EXPECT_EQ(box.y(), c.y);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), c.height);
        EXPECT_EQ(box.hasBars(), c.width != c.w || c.height != c.h);
    }
}

TEST(LetterboxTest, WindowPixelsBecomeScreenPointsWithYUp) {
    Letterbox box(1280, 720, ScreenOrientation::Portrait);  // 405 x 720 at x 437
    struct Case {
        Vec2 window, screen;
    };
    const Case cases[] = {
        {{437, 720}, {0, 0}},       // the screen's bottom-left corner
        {{842, 0}, {405, 720}},     // its top-right corner
        {{100, 360}, {-337, 360}},  // in the left bar: outside the screen
    };
    for (const Case& c : cases) {
        Vec2 s = box.toScreen(c.window);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
        // Converting back must give the starting point, even for a point in the bars, so neither
        // direction may clamp.
        Vec2 back = box.toWindow(s);
        EXPECT_FLOAT_EQ(back.x, c.window.x);
        EXPECT_FLOAT_EQ(back.y, c.window.y);
    }
}

}  // namespace

#endif
