/*
 * Plays a popup's opening and closing as tweens on two independent parts, the backdrop's opacity
 * and the window's height. A part whose flag is off or whose reference is empty is skipped.
 * Closing ends in one shared step that destroys or hides the popup, run when the window's move
 * completes, or directly when there is no move.
 */
#include "foundation/screens/WindowTransition.h"

#include <string>

#include "engine/anim/TweenShortcuts.h"

namespace {

constexpr float kBackdropOpacity = 0.75f;
constexpr double kFade = 0.4;
// The window starts above the top of the design canvas and drops to its place.
constexpr float kDropFrom = 1200;
constexpr double kDrop = 0.4;
// The review prompt must be on screen before the platform's own review sheet can cover it.
constexpr double kReviewPromptDrop = 0.2;
constexpr float kLeaveTo = -1500;
constexpr double kLeave = 0.4;

}  // namespace

void WindowTransition::OnWindowSpawn() {
    if (doShowOpacityOnSpawn)
        if (engine::Image* backdrop = imgBlackBG.get())
            engine::doFade(*backdrop, kBackdropOpacity, kFade);
    if (doAnimateOnSpawn) {
        if (engine::Object* window = WindowContent.get()) {
            engine::Transform& t = window->transform();
            // The start height is set before the tween, which runs from there to 0. An object with
            // a rect is placed by its anchored position, others by their local one.
            if (t.isRect)
                t.anchoredPosition.y = kDropFrom;
            else
                t.localPosition.y = kDropFrom;
            const bool reviewPrompt =
                object()->name().find("ReviewAndRatePopup") != std::string::npos;
            engine::doLocalMoveY(*window, 0, reviewPrompt ? kReviewPromptDrop : kDrop)
                .setEase(engine::Ease::Linear);
        }
    }
}

void WindowTransition::OnWindowDespawn() {
    if (doShowOpacityOnDespawn)
        if (engine::Image* backdrop = imgBlackBG.get()) engine::doFade(*backdrop, 0, kFade);
    // The closing step runs up to 0.4 s later, so it holds a handle and a copy of the flag instead
    // of `this`. If the popup is destroyed in the meantime, the handle is empty and nothing
    // happens.
    engine::Ref<engine::Object> popup(object());
    auto finish = [popup, remove = RemoveOnDespawn] {
        if (engine::Object* o = popup.get()) {
            if (remove)
                engine::Object::destroy(o);
            else
                o->setActive(false);
        }
    };
    engine::Object* window = WindowContent.get();
    if (doAnimateOnDespawn && window) {
        engine::doLocalMoveY(*window, kLeaveTo, kLeave)
            .setEase(engine::Ease::Linear)
            .onComplete(finish);
        // Going on to the direct call below would remove the popup before its window has left.
        return;
    }
    finish();
}
