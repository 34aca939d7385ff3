/*
 * Checks the shortcut functions that tween a property of an object or component, each by starting
 * one and reading the property at chosen times. Most tests use linear easing so that the value
 * half way can be worked out by hand. They cover moves in local and world space, turns, the punch,
 * properties of UI and sound components, and the end of a tween whose component is destroyed.
 */
#include "engine/anim/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

class TweenShortcutsTest : public test::AnimFixture {
  protected:
    void SetUp() override { engine.setFixedFrame(0.01); }
};

// A popup's window drops in: put at anchored height 1200 and moved to local height 0.
TEST_F(TweenShortcutsTest, LocalMoveOfARectDrivesItsAnchoredPosition) {
    Object* popup = engine.stage().createObject("Popup");
    popup->transform().isRect = true;
    popup->transform().sizeDelta = {1136, 640};
    Object* window = engine.stage().createObject("WindowContent", popup);
    window->transform().isRect = true;
    window->transform().anchoredPosition = {30, 1200};
    doLocalMoveY(*window, 0, 0.4).setEase(Ease::Linear);
    runUntil(0.2);
    // Half of the way from 1200 to 0; x keeps its 30 throughout because only the height is driven.
    EXPECT_NEAR(window->transform().anchoredPosition.y, 600, 1e-3);
    runUntil(0.4);
    EXPECT_EQ(window->transform().anchoredPosition, (Vec2{30, 0}));
}

TEST_F(TweenShortcutsTest, MoveReachesAWorldPositionUnderAMovedParent) {
    Object* parent = engine.stage().createObject("Parent");
    parent->transform().localPosition = {100, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    Object* child = engine.stage().createObject("Child", parent);
    doMove(*child, {150, 40, 0}, 0.3);
    runUntil(0.3);
    EXPECT_NEAR(worldPosition(child).x, 150, 1e-3);
    // The world target is turned into the parent's space: (150 - 100) / 2 = 25 and 40 / 2 = 20.
    EXPECT_NEAR(child->transform().localPosition.x, 25, 1e-3);
    EXPECT_NEAR(child->transform().localPosition.y, 20, 1e-3);
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortWayRound) {
    // From 350 to 10 is +20 one way and -340 the other. The angle is not wrapped on the way, so it
    // passes 360 and ends near 370, which is why the last check takes the remainder.
    box->transform().localEulerAngles.z = 350;
    doLocalRotate(*box, 10, 1.0).setEase(Ease::Linear);
    runUntil(0.5);
    EXPECT_NEAR(box->transform().localEulerAngles.z, 360, 1e-3) << "through 0, not back via 180";
    runUntil(1);
    EXPECT_NEAR(std::fmod(box->transform().localEulerAngles.z, 360.0f), 10, 1e-3);
}

TEST_F(TweenShortcutsTest, PunchSwingsAroundTheScaleAndSettlesBack) {
    // The first swing ends at 0.5 / 15 s, which is 10 frames of this length, and the second at 0.1
    // s, which is 30. The peaks can then be read exactly on a frame.
    engine.setFixedFrame(1.0 / 300);
    box->transform().localScale = {1, 1, 1};
    // 5 swings over 0.5 s taking 1/15, 2/15 … 5/15 of it; each pushes less.
    doPunchScale(*box, {0.5f, 0.5f, 0}, 0.5, 10, 1);
    runUntil(0.5 / 15);
    EXPECT_NEAR(box->transform().localScale.x, 1.5f, 1e-3) << "the first swing reaches the push";
    runUntil(0.5 * 3 / 15);
    // The second swing goes to the other side by 4/5 of the push: 0.5 * 0.8 = 0.4 below 1.
    EXPECT_NEAR(box->transform().localScale.x, 1 - 0.4f, 1e-3) << "the swing back is 4/5 of it";
    runUntil(0.5);
    EXPECT_EQ(box->transform().localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenShortcutsTest, UiAndSoundProperties) {
    auto* image = box->addComponent<Image>();
    auto* group = box->addComponent<CanvasGroup>();
    auto* source = box->addComponent<AudioSource>();
    image->color = Color{1, 0, 0, 1};
    doColor(*image, Color{0, 0, 1, 1}, 0.5).setEase(Ease::Linear);
    doFade(*group, 0, 0.5).setEase(Ease::Linear);
    // This tween and the volume keep the default ease, so they are checked only at the end.
    doFillAmount(*image, 0.25f, 0.5);
    doVolume(*source, 0.2f, 0.5);
    runUntil(0.25);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    runUntil(0.5);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    doFade(*image, 0.75f, 0.1);  // only the alpha of the colour
    runUntil(0.6);
    EXPECT_EQ(image->color, (Color{0, 0, 1, 0.75f}));
}

TEST_F(TweenShortcutsTest, ComponentTweenDiesWithItsComponent) {
    auto* group = box->addComponent<CanvasGroup>();
    int completes = 0;
    doFade(*group, 0, 1).onComplete([&] { ++completes; });
    runUntil(0.2);
    // Only the component goes and the box lives on, so the tween must be tied to the component
    // itself.
    Component::destroy(group);
    runUntil(2);
    EXPECT_EQ(completes, 0);
    // The tween has been removed, not merely stopped.
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
