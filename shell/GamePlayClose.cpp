/*
 * Runs the press, drag and release cycle of the slider that leaves a play mode. OnPointerEnter
 * marks the control as pressed and starts the guiding hand, OnDragBegin hides the hand, and
 * OnCloseSlider, called on value changes, asks the screen stack to step back once the slider is
 * full. resetSlider is the common way back to rest. isClosePressed links the steps: a full slider
 * without an earlier accepted press does nothing.
 */
#include "shell/GamePlayClose.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/StackManager.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kParentGate = "ParentSectionPopUp";
// The hand travels past the target by this much, in canvas units, once per 1.5 s.
constexpr float kHandOvershoot = 3;
constexpr double kHandTravel = 1.5;

}  // namespace

std::string GamePlayClose::topScreenName() {
    StackManager* stack = StackManager::cached();
    // Without a stack the empty name matches neither screen, so presses are ignored and the gate
    // counts as absent.
    return stack ? stack->GetPeekScreenName() : std::string();
}

bool GamePlayClose::gateOnTop() {
    return topScreenName() == kParentGate;
}

void GamePlayClose::onEnable() {
    // Both lookups come before resetSlider, which hides the overlay and the hand through these
    // references.
    BlackBackground = engine::Ref<engine::Object>(object()->find("BlackBackGround"));
    HandObj = engine::Ref<engine::Object>(object()->find("Slider/HandImage"));
    if (slidermenu) resetSlider();
    GameUIController* ui = GameUIController::Instance();
    const std::string& picture =
        ui->gameModeName == "FireWorkMode" ? FireMode_Close : OtherMode_Close;
    if (engine::Image* right = right_CloseImage.get()) right->spritePath = picture;
    if (engine::Image* left = left_CloseImage.get()) left->spritePath = picture;
}

void GamePlayClose::onApplicationPause(bool) {
    // The argument is ignored: pausing and resuming both reset, so a hold interrupted by leaving
    // the app does not stay pressed.
    if (slidermenu) resetSlider();
}

void GamePlayClose::setSliderPartShown(const char* childName, bool shown) {
    if (engine::Slider* slider = slidermenu.get())
        if (engine::Object* part = slider->object()->find(childName)) part->setActive(shown);
}

void GamePlayClose::stopHand() {
    engine::Tweens::of(engine()).kill(engine::TweenId(kHandAnim));
}

void GamePlayClose::resetSlider() {
    // Stopped first, or the endless tween would go on moving the hand away from the start position
    // set below.
    stopHand();
    if (engine::Slider* slider = slidermenu.get()) slider->setValue(0);
    if (engine::Object* overlay = BlackBackground.get()) overlay->setActive(false);
    setSliderPartShown("Background", false);
    setSliderPartShown("CloseTargetImage", false);
    if (engine::Object* hand = HandObj.get()) {
        hand->setActive(false);
        hand->transform().anchoredPosition = {kHandStartX, 0};
    }
    isClosePressed = false;
}

void GamePlayClose::OnPointerEnter(engine::Slider* slider) {
    // Only the game's own control: with a screen above the game a press changes nothing.
    if (topScreenName() != kGamePlay) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (engine::Object* hand = HandObj.get()) {
        hand->setActive(true);
        // A second press without a reset between would otherwise leave two endless tweens moving
        // the same hand.
        stopHand();
        engine::Object* target =
            slidermenu ? slidermenu->object()->find("CloseTargetImage") : nullptr;
        if (target) {
            // Only x is taken from the target, the hand keeps its own height: a target at x 200
            // sends it to 203, then each loop jumps back to the start.
            engine::Vec3 to = engine::worldPosition(hand);
            to.x = engine::worldPosition(target).x + kHandOvershoot;
            engine::doMove(*hand, to, kHandTravel)
                .setLoops(-1, engine::LoopType::Restart)
                .setId(engine::TweenId(kHandAnim));
        }
    }
    setSliderPartShown("Background", true);
    setSliderPartShown("CloseTargetImage", true);
    if (engine::Object* overlay = BlackBackground.get()) overlay->setActive(true);
    isClosePressed = true;
}

void GamePlayClose::OnDragBegin(engine::Slider* slider) {
    if (topScreenName() != kGamePlay) return;
    // Only the hand goes away here; isClosePressed stays true because OnCloseSlider needs it at
    // the end of the drag.
    stopHand();
    if (engine::Object* hand = HandObj.get()) {
        hand->setActive(false);
        hand->transform().anchoredPosition = {kHandStartX, 0};
    }
}

void GamePlayClose::OnCloseSlider(engine::Slider* slider) {
    // Partial slides stop here, and so does the 0 written by resetSlider if that raises a value
    // event.
    if (!slider || slider->value() != slider->maxValue()) return;
    if (topScreenName() != kGamePlay) {
        // A slide finished under a popup closes nothing; the control starts over.
        resetSlider();
        return;
    }
    if (!isClosePressed.get() || !InputController::canInput()) return;
    // Set before the back step: GamePlayUI::OnBackButton answers true on this flag, which skips
    // the exit toast.
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->IsSliderCall = true;
    StackManager::Instance()->OnBackButtonPressed(true);
    if (engine::Object* overlay = BlackBackground.get()) overlay->setActive(false);
    isClosePressed = false;
}

void GamePlayClose::OnPointerExit(engine::Slider* slider) {
    // Under the parental gate the control also keeps its state when the pointer leaves.
    if (isClose || gateOnTop()) return;
    resetSlider();
}

void GamePlayClose::OnDRagingEnd(engine::Slider* slider) {
    // Unlike OnPointerExit this resets whatever isClose or the top screen say, so a slide let go
    // halfway returns to 0.
    resetSlider();
}
