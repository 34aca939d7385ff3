/*
 * Checks the sorting of screens by width over height and the single delayed check for a changed
 * size. The class is taken at creation and again if that check finds another size, while the
 * aspect ratio keeps following the screen. Tall here means a low ratio such as 1024 x 768, unlike
 * isTallDevice in OrientationDetector, which is set for 2340 x 1080.
 */
#include "foundation/device/ResolutionDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/foundation/device/DeviceFixture.h"

namespace devicetest {
namespace {

TEST(ResolutionDetectorAspect, ThresholdsAreInclusiveUpperBounds) {
    struct Case {
        float aspect;
        ScreenType expected;
    };
    for (const Case& c : {Case{1.3333f, ScreenType::Tall}, Case{1.5f, ScreenType::Tall},
                          Case{1.5001f, ScreenType::Normal}, Case{1.6f, ScreenType::Normal},
                          Case{1.6001f, ScreenType::Wide}, Case{2.1667f, ScreenType::Wide}}) {
        EXPECT_EQ(ResolutionDetector::screenTypeFor(c.aspect), c.expected) << c.aspect;
    }
}

// The results are read straight after addComponent, without a frame, so later components can rely
// on them at once. 16001 x 10000 gives 1.6001, just past the bound for Normal.
TEST_F(DeviceFixture, ScreenSizesGiveTheirAspectClassAtCreation) {
    struct Case {
        int width, height;
        ScreenType expected;
    };
    for (const Case& c :
         {Case{1500, 1000, ScreenType::Tall}, Case{1600, 1000, ScreenType::Normal},
          Case{16001, 10000, ScreenType::Wide}, Case{1024, 768, ScreenType::Tall},
          Case{1280, 800, ScreenType::Normal}, Case{2340, 1080, ScreenType::Wide}}) {
        resize(c.width, c.height);
        engine::Object* o = object("ResolutionDetector");
        auto* d = o->addComponent<ResolutionDetector>();
        EXPECT_EQ(d->screenType, c.expected) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(d->AspectRatio, float(c.width) / float(c.height));
        engine::Object::destroy(o);
        frame();
    }
}

class ResolutionCheckTest : public DeviceFixture {
  protected:
    ResolutionDetector* detector = nullptr;
    std::vector<engine::Vec2> announced;

    // The size is set before the detector is created and the listener joins before the first
    // frame, so the tests start from a known 1920 x 1080 and miss no announcement.
    void SetUp() override {
        DeviceFixture::SetUp();
        resize(1920, 1080);
        detector = add<ResolutionDetector>("ResolutionDetector");
        ResolutionDetector::OnResolutionChangedEvent->join([this](float w, float h) {
            announced.push_back({w, h});
        });
        frame();  // the start step takes the size and schedules the check
    }
};

TEST_F(ResolutionCheckTest, UnchangedSizeAnnouncesNothing) {
    run(1);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(detector->screenType, ScreenType::Wide);
}

TEST_F(ResolutionCheckTest, SizeChangedBeforeTheCheckIsAnnouncedOnce) {
    // The samples bracket the check: 0.15 s after start nothing is announced, and by 0.25 s the
    // new size is.
    run(0.1);
    resize(1024, 768);
    run(0.05);
    EXPECT_TRUE(announced.empty());  // the check is 0.2 s after start
    run(0.1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].x, 1024);
    EXPECT_EQ(announced[0].y, 768);
    EXPECT_EQ(detector->screenType, ScreenType::Tall);
    run(1);
    EXPECT_EQ(announced.size(), 1u);
}

// After 0.5 s the one check is over. The ratio still moves to 1024 / 768 = 1.3333, but without an
// announcement or a new class.
TEST_F(ResolutionCheckTest, LaterChangesMoveOnlyTheAspectRatio) {
    run(0.5);
    resize(1024, 768);
    run(1);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(detector->screenType, ScreenType::Wide);  // the class was taken once
    EXPECT_NEAR(detector->AspectRatio, 1.3333f, 1e-3f);
}

// A size with a zero side is ignored, which avoids dividing by zero and keeps 1920 / 1080. The
// direct call covers a zero height with a valid width.
TEST_F(ResolutionCheckTest, ZeroSizedWindowKeepsTheLastValidSize) {
    resize(0, 0);
    run(1);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(std::isfinite(detector->AspectRatio));
    EXPECT_NEAR(detector->AspectRatio, 1920.0f / 1080.0f, 1e-4f);
    resize(1920, 0);
    detector->CalculateAspectRation();
    EXPECT_NEAR(detector->AspectRatio, 1920.0f / 1080.0f, 1e-4f);
    EXPECT_EQ(detector->screenType, ScreenType::Wide);
}

// With no valid size to keep, the ratio stays at its initial 1.5 until the window gets an area;
// one frame then brings it to 2000 / 1000 = 2.
TEST_F(DeviceFixture, WindowWithoutAreaFromTheStartKeepsTheInitialRatio) {
    resize(0, 0);
    auto* d = add<ResolutionDetector>("ResolutionDetector");
    run(0.5);
    EXPECT_FLOAT_EQ(d->AspectRatio, 1.5f);
    resize(2000, 1000);
    frame();
    EXPECT_FLOAT_EQ(d->AspectRatio, 2.0f);
}

}  // namespace
}  // namespace devicetest
