/*
 * Plays short attention animations on screen objects: a bounce, two shakes, a text fade with a
 * pulse, and a delayed wobble. The public calls take an object pointer and do nothing when it is
 * null; otherwise they build one sequence, place its steps at fixed times in seconds and return
 * without waiting for it to play. End values are absolute: scale returns to 1, and rotation and
 * local y, where used, to 0, so an object that rests at other values does not get them back.
 */
#include "foundation/screens/CommonAnimationController.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// Every animation is one timeline targeted at its object, so that it ends with the object.
// Steps chained "when the one before completes" sit at the end times of the
// steps before them; each step starts from the value the step before left.

namespace {

engine::Sequence& timelineFor(engine::Object& o) {
    engine::Sequence& s = engine::newSequence(o.engine());
    s.setTarget(&o);
    return s;
}

}  // namespace

void CommonAnimationController::start() {
    engine::Tweens::of(engine());
}

// Both axes squash together, then height and width run as separate tracks that start at
// squashTime. Each settle step starts at squashTime plus its own axis's rise time, so changing a
// rise time moves that settle too. With the shape used below, height peaks at 0.05 + 0.07 = 0.12 s
// and width at 0.05 + 0.15 = 0.20 s.
void CommonAnimationController::Bounce(engine::Object& o, float delay, const BounceShape& b) {
    engine::Sequence& s = timelineFor(o);
    s.setDelay(delay);
    s.insert(0, engine::doScale(o, b.squash, b.squashTime));
    s.insert(b.squashTime, engine::doScaleY(o, b.peakY, b.riseY));
    s.insert(b.squashTime + b.riseY, engine::doScaleY(o, 1.0f, b.settleY));
    s.insert(b.squashTime, engine::doScaleX(o, b.peakX, b.riseX));
    s.insert(b.squashTime + b.riseX, engine::doScaleX(o, 1.0f, b.settleX));
}

void CommonAnimationController::Object_Scale_Animation(engine::Object* thisTransform,
                                                       float SetDelay) {
    // Height and width stretch and settle side by side; both end 0.3 s in.
    if (thisTransform)
        Bounce(*thisTransform, SetDelay, {0.96f, 0.05, 1.1f, 0.07, 0.18, 1.07f, 0.15, 0.1});
}

void CommonAnimationController::Object_Shake_Move_Rotate_Animation(engine::Object* thisTransform) {
    if (!thisTransform) return;
    engine::Object& o = *thisTransform;
    engine::Sequence& s = timelineFor(o);
    s.insert(0, engine::doLocalMoveY(o, 20, 0.3).setEase(engine::Ease::InQuad));
    s.insert(0, engine::doScale(o, engine::Vec3{1.1f, 1.1f, 1}, 0.2));
    s.insert(0.2, engine::doLocalRotate(o, 3, 0.11));
    s.insert(0.31, engine::doLocalRotate(o, -3, 0.11));
    s.insert(0.42, engine::doLocalRotate(o, 0, 0.08));
    // The tilt ends at 0.42 + 0.08 = 0.50 s, so the object holds still, raised and enlarged, for
    // 0.02 s before it drops and shrinks together until 0.87 s.
    s.insert(0.52, engine::doLocalMoveY(o, 0, 0.35).setEase(engine::Ease::OutQuad));
    s.insert(0.52, engine::doScale(o, engine::Vec3{1, 1, 1}, 0.35));
}

void CommonAnimationController::Object_Shake_Rotate_Animation(engine::Object* thisTransform) {
    if (!thisTransform) return;
    engine::Object& o = *thisTransform;
    engine::Sequence& s = timelineFor(o);
    s.insert(0, engine::doScale(o, engine::Vec3{1.1f, 1.1f, 1}, 0.15));
    s.insert(0.15, engine::doLocalRotate(o, 3, 0.08));
    s.insert(0.23, engine::doLocalRotate(o, -3, 0.07));
    s.insert(0.30, engine::doLocalRotate(o, 0, 0.05));
    // Shrinks while the last tilt straightens; the tilt is done at 0.35 s, the scale at 0.45 s.
    s.insert(0.30, engine::doScale(o, engine::Vec3{1, 1, 1}, 0.15));
}

void CommonAnimationController::Text_Object_Scale_Fading_Animation(engine::Object* thisTransform) {
    if (!thisTransform) return;
    engine::Object& o = *thisTransform;
    engine::Sequence& s = timelineFor(o);
    // The fade runs from the text's current alpha, so it shows only if the text was made fainter
    // beforehand. It lasts as long as both scale steps, 0.4 + 0.2 s; an object without a Text only
    // scales.
    if (auto* text = o.getComponent<engine::Text>()) s.insert(0, engine::doFade(*text, 1, 0.6));
    s.insert(0, engine::doScale(o, engine::Vec3{1.1f, 1.2f, 1}, 0.4));
    s.insert(0.4, engine::doScale(o, engine::Vec3{1, 1, 1}, 0.2));
}

void CommonAnimationController::Object_Question_Shake_Animation(engine::Object* thisTransform,
                                                                float SetDelay) {
    if (!thisTransform) return;
    engine::Object& o = *thisTransform;
    engine::Sequence& s = timelineFor(o);
    s.setDelay(SetDelay);
    // A snap to -3° and, placed after it, the swing to +3° that starts from there.
    s.insert(0, engine::doLocalRotate(o, -3, 0.001));
    s.insert(0, engine::doLocalMoveY(o, 5, 0.15));
    s.insert(0, engine::doScale(o, engine::Vec3{1.07f, 1.07f, 1}, 0.23));
    s.insert(0, engine::doLocalRotate(o, 3, 0.15));
    s.insert(0.15, engine::doLocalRotate(o, -3, 0.15));
    s.insert(0.30, engine::doLocalRotate(o, 3, 0.15));
    // Straightening, shrinking and dropping share this start, so all three end at 0.60 s after the
    // delay.
    s.insert(0.45, engine::doLocalRotate(o, 0, 0.15));
    s.insert(0.45, engine::doScale(o, engine::Vec3{1, 1, 1}, 0.15));
    s.insert(0.45, engine::doLocalMoveY(o, 0, 0.15));
}
