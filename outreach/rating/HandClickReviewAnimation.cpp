#include "outreach/rating/HandClickReviewAnimation.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"

void HandClickReviewAnimation::awake() {
    bindMethod("onEventTriggerCalled", [this] { onEventTriggerCalled(); });
    // The hint is placed on the button it points at unless the template names another.
    if (!ButtonClick) ButtonClick = engine::Ref<engine::Object>(object()->parent());
}

void HandClickReviewAnimation::onEventTriggerCalled() {
    if (engine::Object* button = ButtonClick.get()) Object_Scale_Animation(button, 0);
}

void HandClickReviewAnimation::Object_Scale_Animation(engine::Object* thisTransform,
                                                      float SetDelay) {
    if (!thisTransform) return;
    engine::Object& o = *thisTransform;
    engine::Sequence& s = engine::newSequence(o.engine());
    s.setTarget(&o);
    s.setDelay(SetDelay);
    s.insert(0, engine::doScale(o, 0.95f, 0.15));
    s.insert(0.15, engine::doScaleY(o, 1.07f, 0.15));
    s.insert(0.30, engine::doScaleY(o, 1.0f, 0.27));
    s.insert(0.15, engine::doScaleX(o, 1.04f, 0.225));
    s.insert(0.375, engine::doScaleX(o, 1.0f, 0.15));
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
    engine::doKill(*button);
    button->transform().localScale = {1, 1, 1};
}
