/*
 * Chains two timers while the button is shown: a repeating pulse triggers the animation and starts
 * a single delayed squeeze. Shown at 0 s, it pulses at 4 and 20 s and squeezes at 9 and 25 s.
 */
#include "parents/ShareButtonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"

void ShareButtonAnimation::awake() {
    if (!AndroidButton.get()) AndroidButton = engine::Ref<engine::Object>(object()->child(0));
    bindMethod("pulse", [this] { pulse(); });
    bindMethod("squeeze", [this] { squeeze(); });
}

void ShareButtonAnimation::onEnable() {
    if (engine::Object* button = AndroidButton.get()) {
        button->setActive(true);
        CurrentActiveAnimator =
            engine::Ref<engine::Animator>(button->getComponent<engine::Animator>());
    }
    invokeRepeating("pulse", kFirst, kPeriod);
}

// A squeeze may still be waiting from the last pulse, so both timers are cancelled.
void ShareButtonAnimation::onDisable() {
    cancelInvoke("pulse");
    cancelInvoke("squeeze");
}

void ShareButtonAnimation::pulse() {
    if (engine::Animator* animator = CurrentActiveAnimator.get())
        if (animator->object()->activeInHierarchy()) animator->setTrigger("StartAnimation");
    invoke("squeeze", kSqueezeDelay);
}

void ShareButtonAnimation::squeeze() {
    // The Ref lets the completion check that the object still exists. Shrinking, pause and return
    // take 0.11 + 0.1 + 0.11 = 0.32 s.
    engine::Ref<engine::Object> self(object());
    engine::doScale(*object(), engine::Vec3{0.97f, 0.9f, 1}, 0.11).onComplete([self] {
        if (self.get()) engine::doScale(*self, engine::Vec3{1, 1, 1}, 0.11).setDelay(0.1);
    });
}
