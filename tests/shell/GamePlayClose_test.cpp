/*
 * Drives the close slider with touches and app events and checks when it leaves the game, starts
 * over or stays untouched. The fixture enters a mode, shows the control and keeps its component,
 * slider and input; the tests then send a touch down, moves and a lift, stepping one frame after
 * each so that it is handled before the checks. The popup cases put another screen on the stack to
 * show that a finished slide then closes neither that screen nor the game.
 */
#include "shell/GamePlayClose.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "tests/shell/ShellFixture.h"

namespace {

// A mode with its close control shown; the child's finger goes through the event system, so
// the book's blocker and every raycast count.
class GamePlayCloseTest : public shelltest::ShellFixture {
  protected:
    GamePlayClose* close = nullptr;
    engine::Slider* slider = nullptr;
    engine::Input* input = nullptr;

    // Has to run before press, dragTo, release or shown, which use the pointers set here without
    // checking them.
    void enterWithClose(const std::string& mode) {
        enter(mode);
        gameplayUI()->EnableCloseButton();
        close = gameplayUI()->gameplayCloseTransform->getComponent<GamePlayClose>();
        slider = close->slidermenu.get();
        input = &engine::Input::install(e);
        frame();
    }

    engine::Vec2 handleCentre() { return engine::screenRect(slider->handleRect.get()).center(); }
    // A point on the track at the fraction t (0 = start, 1 = end).
    engine::Vec2 along(float t) {
        // The handle's parent is the track, measured in screen units: with x 100 and width 400, t
        // = 0.5 gives x 300 at half the track's height.
        engine::Rect track = engine::screenRect(slider->handleRect->parent());
        return {track.x + t * track.width, track.y + track.height / 2};
    }
    void press() {
        // Finger 0 is used for the press, the move and the lift, so the three count as one
        // continued touch.
        input->touch(0, engine::TouchPhase::Began, handleCentre());
        frame();
    }
    void dragTo(float t) {
        input->touch(0, engine::TouchPhase::Moved, along(t));
        frame();
    }
    void release(float t) {
        // The lift has its own position; pass the fraction last dragged to, so that it adds no
        // movement.
        input->touch(0, engine::TouchPhase::Ended, along(t));
        frame();
    }
    bool shown(const char* sliderChild) {
        return slider->object()->find(sliderChild)->activeSelf();
    }
};

TEST_F(GamePlayCloseTest, PressingShowsTheWayAndACompletedSlideLeavesAtOnceWithoutTheToast) {
    enterWithClose("PictureMode");
    press();
    EXPECT_TRUE(GamePlayClose::isClosePressed.get());
    EXPECT_TRUE(close->HandObj->activeSelf());
    EXPECT_TRUE(close->BlackBackground->activeSelf());
    EXPECT_TRUE(shown("CloseTargetImage"));
    dragTo(0.5f);
    EXPECT_FALSE(close->HandObj->activeSelf()) << "the hand hint goes once the child drags";
    dragTo(1.0f);
    EXPECT_TRUE(book->isShown()) << "the first completed slide already leaves";
    EXPECT_FALSE(gameplayUI()->ExitToast->activeSelf());
    // The flag falls while the finger is still down: finishing the slide ends the press, not the
    // lift.
    EXPECT_FALSE(GamePlayClose::isClosePressed.get());
    // The lift arrives after leaving has begun and must not bring the slider back to the end.
    release(1.0f);
    EXPECT_EQ(slider->value(), 0);
    // The change of screens takes time, so the top of the stack is checked only afterwards.
    run(1.3);
    EXPECT_EQ(stack->GetPeekScreenName(), "MainScreen");
}

TEST_F(GamePlayCloseTest, ReleasedBeforeTheEndTheControlStartsOver) {
    enterWithClose("PictureMode");
    press();
    // 0.8 is past the middle but short of the end, so a control that accepted a nearly finished
    // slide would fail here.
    dragTo(0.8f);
    EXPECT_GT(slider->value(), 0.5f);
    release(0.8f);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(GamePlayClose::isClosePressed.get());
    EXPECT_FALSE(close->HandObj->activeSelf());
    EXPECT_FALSE(close->BlackBackground->activeSelf());
    EXPECT_FALSE(shown("Background"));
    EXPECT_EQ(close->HandObj->transform().anchoredPosition.x, GamePlayClose::kHandStartX);
    // Longer than the 1.3 s a completed slide is given to reach the menu, so an exit started by
    // mistake would show.
    run(1.5);
    EXPECT_FALSE(book->isShown());
    EXPECT_EQ(stack->GetPeekScreenName(), "GamePlay");
}

TEST_F(GamePlayCloseTest, PausingTheAppResetsAHeldControl) {
    enterWithClose("PictureMode");
    press();
    dragTo(0.6f);
    // No lift is sent: the pause alone has to clear the held press and the half-made slide.
    e.notifyPause(true);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(GamePlayClose::isClosePressed.get());
}

class CloseUnderPopupTest : public GamePlayCloseTest,
                            public ::testing::WithParamInterface<const char*> {};

// A screen that comes up over the game while the child holds the control (the parental gate
// inside the toy phone, the phone's rhyme choice): finishing the slide must not take a back
// step, which would close that screen instead of the game.
TEST_P(CloseUnderPopupTest, ASlideFinishedUnderAPopupClosesNothingAndStartsOver) {
    enterWithClose("PhoneMode");
    press();
    ASSERT_TRUE(GamePlayClose::isClosePressed.get());
    // Created after the press, so the control is already held when the popup becomes the top
    // screen; pushed earlier, it would make the press itself fail.
    engine::Object* popup = e.stage().createObject(GetParam(), e.stage().find("UICanvas"));
    stack->PushScreen(popup);
    // The slide reaches its end with the finger down, and the reset is due at once, before the
    // lift.
    dragTo(1.0f);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(GamePlayClose::isClosePressed.get());
    release(1.0f);
    run(1.5);
    EXPECT_EQ(stack->GetPeekScreenName(), GetParam());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(gamePlay->activeSelf());
    EXPECT_FALSE(book->isShown());
}

INSTANTIATE_TEST_SUITE_P(Popups, CloseUnderPopupTest,
                         ::testing::Values("ParentSectionPopUp", "RhymesSettings"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(GamePlayCloseTest, UnderTheParentalGateAPressChangesNothing) {
    enterWithClose("PhoneMode");
    // The popup comes before the press here, so the press is refused outright and neither hint nor
    // dark background appears.
    stack->PushScreen(e.stage().createObject("ParentSectionPopUp", e.stage().find("UICanvas")));
    press();
    EXPECT_FALSE(GamePlayClose::isClosePressed.get());
    EXPECT_FALSE(close->HandObj->activeSelf());
    EXPECT_FALSE(close->BlackBackground->activeSelf());
}

TEST_F(GamePlayCloseTest, FireworksShowTheirOwnClosePictures) {
    struct Case {
        const char* mode;
        const char* picture;
    };
    for (const Case& c :
         {Case{"FireWorkMode", "Sprites/FireClose"}, Case{"PictureMode", "Sprites/OtherClose"}}) {
        enter(c.mode);
        // A mode may already show the control; the pictures are chosen each time it is shown.
        gameplayUI()->gameplayCloseTransform->setActive(false);
        auto* control = gameplayUI()->gameplayCloseTransform->getComponent<GamePlayClose>();
        // Two different paths tell which field was read; the left and right image must both take
        // it.
        control->FireMode_Close = "Sprites/FireClose";
        control->OtherMode_Close = "Sprites/OtherClose";
        gameplayUI()->EnableCloseButton();
        EXPECT_EQ(control->right_CloseImage->spritePath, c.picture) << c.mode;
        EXPECT_EQ(control->left_CloseImage->spritePath, c.picture) << c.mode;
        backKey();
        backKey();
        // Lets the leaving finish before the next round enters another mode.
        run(3);
    }
}

}  // namespace
