/*
 * Exercises Screen on its own, without an engine or a canvas. The first test feeds it orientation
 * requests and device turns and checks which of them change the current orientation; the second
 * checks that setters are logged in call order and that their values can be read back. A device
 * turn counts only under AutoRotation, and only towards a side that is allowed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// The app's landscape lock: landscape-left requested, automatic rotation between the two
// landscape sides only; then the toy phone's portrait.
TEST(ScreenRequestsTest, AutoRotationFollowsTheDeviceOnlyWhereAllowed) {
    Screen screen;
    std::vector<ScreenOrientation> changes;
    screen.onOrientationChange.join([&](ScreenOrientation o) { changes.push_back(o); });

    screen.setOrientation(ScreenOrientation::LandscapeLeft);
    // The allowed sides are set before AutoRotation is requested, so portrait is already ruled out
    // when the device starts to count.
    screen.setAutorotateToPortrait(false);
    screen.setAutorotateToPortraitUpsideDown(false);
    screen.setAutorotateToLandscapeLeft(true);
    screen.setAutorotateToLandscapeRight(true);
    screen.setOrientation(ScreenOrientation::AutoRotation);

    screen.setDeviceOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(screen.currentOrientation(), ScreenOrientation::LandscapeRight);
    screen.setDeviceOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(screen.currentOrientation(), ScreenOrientation::LandscapeRight)
        << "a portrait hold is not followed";

    screen.setAutorotateToPortrait(true);
    screen.setOrientation(ScreenOrientation::Portrait);  // a fixed request wins over the device
    screen.setDeviceOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.currentOrientation(), ScreenOrientation::Portrait);
    // The refused portrait hold and the device turn under the fixed request leave no entry.
    // Neither does the opening LandscapeLeft request, so listeners hear of changes and not of
    // every call.
    EXPECT_EQ(changes, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight,
                                                       ScreenOrientation::Portrait}));
}

TEST(ScreenRequestsTest, RequestsAreRecordedInOrder) {
    Screen screen(ScreenMetrics{2340, 1080, {}, 440});
    screen.setSleepTimeout(Screen::NeverSleep);
    screen.setTargetFrameRate(60);
    screen.setCursor("Sprites/Cursor/Hand", {8, 4});
    screen.setOrientation(ScreenOrientation::AutoRotation);
    screen.setAutorotateToPortrait(false);
    // The whole list is compared, so creating the screen must add no entry, and the wording of
    // each one matters: NeverSleep is written as -1 and the cursor's point as 8,4.
    EXPECT_EQ(screen.calls(),
              (std::vector<std::string>{"sleepTimeout -1", "targetFrameRate 60",
                                        "cursor Sprites/Cursor/Hand 8,4",
                                        "orientation AutoRotation", "autorotateToPortrait false"}));
    EXPECT_EQ(screen.sleepTimeout(), -1);
    EXPECT_EQ(screen.cursorSprite(), "Sprites/Cursor/Hand");
    // Asking for AutoRotation leaves the resolution given at creation as it was, with no swap of
    // width and height.
    EXPECT_EQ(screen.currentResolution().width, 2340);
    EXPECT_EQ(screen.currentResolution().height, 1080);
    EXPECT_FLOAT_EQ(screen.dpi(), 440);
}

}  // namespace
