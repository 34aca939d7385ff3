/*
 * Bounces the button under the pointing hand each time the hand's animation fires its event, and
 * puts the button back to normal size when the hand is hidden or destroyed.
 */
#include "outreach/rating/HandClickReviewAnimation.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "foundation/screens/CommonAnimationController.h"

void HandClickReviewAnimation::awake() {
    // The animation event reaches the method through this name, so the string must equal the
    // event's name.
    bindMethod("onEventTriggerCalled", [this] { onEventTriggerCalled(); });
    // The hint is placed on the button it points at unless the template names another.
    if (!ButtonClick) ButtonClick = engine::Ref<engine::Object>(object()->parent());
}

void HandClickReviewAnimation::onEventTriggerCalled() {
    if (engine::Object* button = ButtonClick.get()) Object_Scale_Animation(button, 0);
}

void HandClickReviewAnimation::Object_Scale_Animation(engine::Object* thisTransform,
                                                      float SetDelay) {
    if (thisTransform)
        CommonAnimationController::Bounce(*thisTransform, SetDelay,
                                          {0.95f, 0.15, 1.07f, 0.15, 0.27, 1.04f, 0.225, 0.15});
}

void HandClickReviewAnimation::onDisable() {
    settle();
}

void HandClickReviewAnimation::onDestroy() {
    settle();
}

void HandClickReviewAnimation::settle() {
    engine::Object* button = ButtonClick.get();
    if (!button) return;
    // The running bounce is stopped first; otherwise its next step would overwrite the scale set
    // below. Running this twice, on disable and then on destroy, gives the same result.
    engine::doKill(*button);
    button->transform().localScale = {1, 1, 1};
}
