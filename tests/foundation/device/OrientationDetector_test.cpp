/*
 * Checks how the screen size and lock requests end up in the device flags, the screen's rotation
 * settings and the main canvas's reference resolution. CanvasAutoScalar first fits the design size
 * to the screen; OrientationDetector then locks the rotation, swaps the reference's sides for
 * portrait and announces the turn. The recorded screen calls and announcements let the tests check
 * order and count as well as the final state. Some of the results are class-wide values, so they
 * outlast a single canvas.
 */
#include "foundation/device/OrientationDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/device/CanvasAutoScalar.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "tests/foundation/device/DeviceFixture.h"

namespace devicetest {
namespace {

using engine::ScreenOrientation;

// The ratio is height over width: 1080 / 2340 = 0.46 is tall and 1536 / 2048 = 0.75 is nexus. The
// cases at 0.52, 0.5625 and 0.70 lie between the two and set neither flag.
TEST_F(DeviceFixture, DeviceShapeIsTakenFromHeightOverWidthAtStart) {
    struct Case {
        int width, height;
        bool tall, nexus;
    };
    for (const Case& c : {Case{2340, 1080, true, false}, Case{2048, 1536, false, true},
                          Case{1920, 1080, false, false}, Case{1000, 520, false, false},
                          Case{1000, 700, false, false}}) {
        resize(c.width, c.height);
        engine::Object* o = object("OrientationDetector");
        auto* d = o->addComponent<OrientationDetector>();
        frame();
        EXPECT_EQ(d->isTallDevice, c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(d->isNexusDevice, c.nexus) << c.width << "x" << c.height;
        engine::Object::destroy(o);
        frame();
    }
}

// The main canvas as the stage lays it out: a scaler for the design size, fitted by
// CanvasAutoScalar, and the orientation service pointing at it.
class OrientationTest : public DeviceFixture {
  protected:
    engine::CanvasScaler* scaler = nullptr;
    OrientationDetector* detector = nullptr;
    std::vector<ScreenOrientation> announced;

    // Both objects stay inactive while their fields are filled in, so that activation finds the
    // design size and the scaler in place. The canvas goes first, which lets the detector work on
    // an already fitted reference. The listener joins before activation, or the announcement made
    // at the start would be lost.
    void boot(int width, int height, bool keyboard = false) {
        resize(width, height);
        if (keyboard) ScreenStackHooks::of(e).isKeyBoardNavigation = [] { return true; };
        engine::Object* canvas = object("UICanvas");
        canvas->setActive(false);
        canvas->addComponent<engine::Canvas>();
        scaler = canvas->addComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1136, 640};
        canvas->addComponent<CanvasAutoScalar>();
        engine::Object* service = object("OrientationDetector");
        service->setActive(false);
        detector = service->addComponent<OrientationDetector>();
        detector->getMainCanvasScaler = scaler;
        OrientationDetector::OnOrientationChanged->join(
            [this](ScreenOrientation o) { announced.push_back(o); });
        canvas->setActive(true);
        service->setActive(true);
        frame();
    }
};

TEST_F(OrientationTest, StartLocksLandscapeWithAutomaticRotationBetweenItsTwoSides) {
    boot(1024, 768);
    EXPECT_TRUE(detector->isOrientationLocked);
    EXPECT_TRUE(detector->isHardLocked);
    // The exact order matters here. The first landscape request comes from the creation step and
    // the second from the lock; the permitted sides are set before AutoRotation is switched on, so
    // rotation begins with portrait already excluded.
    EXPECT_EQ(
        screen->calls(),
        (std::vector<std::string>{
            "orientation LandscapeLeft", "orientation LandscapeLeft", "autorotateToPortrait false",
            "autorotateToPortraitUpsideDown false", "autorotateToLandscapeLeft true",
            "autorotateToLandscapeRight true", "orientation AutoRotation"}));
    screen->setDeviceOrientation(ScreenOrientation::Portrait);  // a child turns the tablet
    EXPECT_EQ(screen->currentOrientation(), ScreenOrientation::LandscapeLeft);
    screen->setDeviceOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(screen->currentOrientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(announced, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_EQ(scaler->referenceResolution.x, 1136);
    // The width stays at 1136 and the height follows the screen: 1136 * 768 / 1024 = 852.
    EXPECT_EQ(scaler->referenceResolution.y, 852);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1);
}

// Turning to portrait swaps the fitted reference from 1136 x 852 to 852 x 1136, and turning back
// restores it. The three announcements are the one at the start and one for each turn.
TEST_F(OrientationTest, ToyPhonePortraitTurnsTheCanvasAndBack) {
    boot(1024, 768);
    detector->LockOrientationToPortrait(true, ScreenOrientation::Portrait);
    EXPECT_EQ(screen->orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(screen->currentOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(screen->autorotateToPortraitUpsideDown());
    EXPECT_FALSE(screen->autorotateToLandscapeLeft());
    EXPECT_EQ(detector->currentOrientation, ScreenOrientation::Portrait);
    EXPECT_EQ(scaler->referenceResolution.x, 852);
    EXPECT_EQ(scaler->referenceResolution.y, 1136);

    detector->LockOrientationToLandscape(true, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen->currentOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(scaler->referenceResolution.x, 1136);
    EXPECT_EQ(scaler->referenceResolution.y, 852);
    EXPECT_EQ(announced.size(), 3u);
}

// The keyboard hook is installed by boot before the detector is activated, since the lock at the
// start must be skipped too. The later portrait request leaves the screen, the canvas and the
// listeners untouched.
TEST_F(OrientationTest, KeyboardDeviceIsNeverLockedNorTurned) {
    boot(1920, 1080, true);
    detector->LockOrientationToPortrait(true, ScreenOrientation::Portrait);
    EXPECT_FALSE(detector->isOrientationLocked);
    // Only the landscape request of the creation step reached the screen.
    EXPECT_EQ(screen->calls(), std::vector<std::string>{"orientation LandscapeLeft"});
    EXPECT_EQ(detector->currentOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(scaler->referenceResolution.x, 1136);
    EXPECT_EQ(scaler->referenceResolution.y, 640);
    EXPECT_TRUE(announced.empty());
}

// The start leaves a hard lock in place, and a request with false does not override it. Clearing
// the list drops the announcement from boot, so what remains would come from the request.
TEST_F(OrientationTest, SoftLockRequestsChangeNothing) {
    boot(1920, 1080);
    announced.clear();
    detector->LockOrientationToPortrait(false, ScreenOrientation::Portrait);
    EXPECT_EQ(detector->currentOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(announced.empty());
}

// The fitted height is 1136 * height / width, and the reference takes it when it exceeds the
// design height of 640. For 1280 x 800 that is 710; for 2160 x 1080 it is 568, so the reference
// stays at 640 while currentCanvasScalerHeight still reports 568. A screen without area keeps 640
// for both.
TEST_F(DeviceFixture, CanvasReferenceFollowsNarrowScreensOnly) {
    struct Case {
        int width, height;
        float referenceHeight;  // of the scaler after creation
        float scalerHeight;     // CanvasAutoScalar::currentCanvasScalerHeight
    };
    for (const Case& c :
         {Case{1024, 768, 852, 852}, Case{1280, 800, 710, 710}, Case{1920, 1080, 640, 639},
          Case{2160, 1080, 640, 568}, Case{0, 0, 640, 640}}) {
        // The values checked below belong to the classes, not to the canvas, so they are reset to
        // keep one case's result out of the next.
        engine::resetClassWideState();
        resize(c.width, c.height);
        engine::Object* canvas = object("UICanvas");
        canvas->setActive(false);
        auto* s = canvas->addComponent<engine::CanvasScaler>();
        s->referenceResolution = {1136, 640};
        canvas->addComponent<CanvasAutoScalar>();
        canvas->setActive(true);

        EXPECT_EQ(s->referenceResolution.x, 1136) << c.width;
        EXPECT_NEAR(s->referenceResolution.y, c.referenceHeight, 0.01f) << c.width;
        EXPECT_NEAR(CanvasAutoScalar::currentCanvasScalerHeight.get(), c.scalerHeight, 0.5f)
            << c.width;
        EXPECT_NEAR(CanvasAutoScalar::lastReferenceResolution->y, c.referenceHeight, 0.01f);
        EXPECT_EQ(OrientationDetector::referenceWidth.get(), 1136);
        EXPECT_NEAR(OrientationDetector::referenceHeight.get(), c.referenceHeight, 0.01f);
        engine::Object::destroy(canvas);
        frame();
    }
}

}  // namespace
}  // namespace devicetest
