/*
 * Presses and drags on a 200 px track and compares the slider's value, its notifications and the
 * anchors of its fill and handle. On the default range the value is (x - 100) / 200, clamped to
 * 0..1. Every notified value is appended to `values`, so the tests can tell a silent change from
 * an announced one.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// A slider whose track runs from x = 100 to x = 300 at y = 100, with a fill and a 20 px handle.
class SliderTest : public InteractiveFixture {
  protected:
    Slider* slider = nullptr;
    Object* fill = nullptr;
    Object* handle = nullptr;
    std::vector<float> values;

    void SetUp() override {
        InteractiveFixture::SetUp();
        Object* o = target(canvas, "Slider", {200, 100}, {200, 40});
        Object* fillArea = rect(o, "Fill Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        fill = rect(fillArea, "Fill");
        fill->addComponent<Image>();
        Object* handleArea =
            rect(o, "Handle Slide Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        handle = rect(handleArea, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
        handle->addComponent<Image>();
        slider = o->addComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // The handler captures the fixture, whose `values` collects the notifications in order.
        slider->onValueChanged.join([this](float v) { values.push_back(v); });
    }
};

TEST_F(SliderTest, PressJumpsAndDragFollowsTheFinger) {
    input->touch(0, TouchPhase::Began, {150, 100});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    input->touch(0, TouchPhase::Moved,
                 {152, 100});  // under the usual drag threshold: still follows
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.26f);
    // Only x matters on this track: (250 - 100) / 200 = 0.75, although the finger has moved 30 px
    // up.
    input->touch(0, TouchPhase::Moved, {250, 130});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    input->touch(0, TouchPhase::Moved, {900, 100});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    input->touch(0, TouchPhase::Ended, {900, 100});
    frame();
    // The release at 900 repeats the value already reached and adds no fifth entry.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.26f, 0.75f, 1.0f}));
    EXPECT_EQ(fill->transform().anchorMax.x, 1.0f);
    EXPECT_EQ(handle->transform().anchorMin.x, 1.0f);

    // Grabbing the handle off its centre does not make it jump.
    slider->setValueWithoutNotify(0.5f);
    values.clear();
    // At 0.5 the handle spans 190 to 210, so the press at 205 is 5 px off its centre. That offset
    // is kept: 215 - 5 = 210 gives 0.55, and the press alone notifies nothing.
    input->touch(1, TouchPhase::Began, {205, 100});
    frame();
    input->touch(1, TouchPhase::Moved, {215, 100});
    frame();
    EXPECT_EQ(values, (std::vector<float>{0.55f}));
}

TEST_F(SliderTest, ValueIsClampedRoundedAndSetSilentlyOnRequest) {
    slider->setMaxValue(4);
    slider->setWholeNumbers(true);
    // Drops anything recorded while the range was set up, so only the cases below count.
    values.clear();
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{2.4f, 2}, {2.6f, 3}, {-1, 0}, {9, 4}};
    for (const Case& c : cases) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(values, (std::vector<float>{2, 3, 0, 4}));
    slider->setValueWithoutNotify(1);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(values.size(), 4u);
    // One out of a maximum of four puts the fill's right anchor at 0.25, even though the change
    // was silent.
    EXPECT_FLOAT_EQ(fill->transform().anchorMax.x, 0.25f);
    tapAt({250, 100});
    EXPECT_EQ(slider->value(), 3) << "a press on the track picks the nearest whole number";
}

}  // namespace
