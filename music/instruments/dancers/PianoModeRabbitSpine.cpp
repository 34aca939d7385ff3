/*
 * Performs three routines on command: juggling, a dance, and a skateboard ride with confetti. Each
 * command starts an animation and a slide that run side by side, and onComplete then chains the
 * later animations by name. The two counters limit the repeats, and Instance is how the commanding
 * code finds the rabbit.
 */
#include "music/instruments/dancers/PianoModeRabbitSpine.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"

void PianoModeRabbitSpine::awake() {
    // The first rabbit to wake keeps the role; a later one takes it only when the reference has
    // become empty.
    if (!Instance->get()) Instance = engine::Ref<PianoModeRabbitSpine>(this);
    if (!RabbitSpineSkeletonGraphics.get())
        RabbitSpineSkeletonGraphics = object()->getComponent<engine::SkeletonAnimation>();
}

void PianoModeRabbitSpine::start() {
    if (auto* skeleton = RabbitSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.join([this](engine::TrackEntry& e) { onComplete(e); },
                                                   this);
}

void PianoModeRabbitSpine::onDestroy() {
    if (auto* skeleton = RabbitSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.leaveAll(this);
}

void PianoModeRabbitSpine::play(const std::string& animation) {
    auto* skeleton = RabbitSpineSkeletonGraphics.get();
    if (!skeleton) return;
    skeleton->animationState().clearTracks();
    // Without looping each play completes once, which is what the repeat counts in onComplete rely
    // on.
    skeleton->animationState().setAnimation(0, animation, false);
}

void PianoModeRabbitSpine::slideX(float x, double seconds, bool linear) {
    auto& tween = engine::doAnchorPosX(*object(), x, seconds);
    if (linear) tween.setEase(engine::Ease::Linear);
}

void PianoModeRabbitSpine::place(float x, float y) {
    object()->transform().anchoredPosition = {x, y};
    object()->transform().localPosition.z = 0;
}

void PianoModeRabbitSpine::CallRabbitJuggling() {
    play("Juggling");
    slideX(-800, 8.33, true);
}

void PianoModeRabbitSpine::RabbitStartDanceLoop() {
    // Placed first, so the slide brings the rabbit in from 800 to 150 wherever the last routine
    // left it.
    place(800, 220);
    play("Dance_Step_1");
    slideX(150, 0.3, false);
}

void PianoModeRabbitSpine::RabbitConffettiLoop() {
    if (auto* skeleton = RabbitSpineSkeletonGraphics.get())
        skeleton->animationState().clearTracks();
    place(1200, 220);
    play("Skateboard_Loop");
    slideX(0, 3.2, true);
}

void PianoModeRabbitSpine::ResetRabbitValue() {
    place(800, 220);
    loopCountjuggling = 0;
}

void PianoModeRabbitSpine::onComplete(engine::TrackEntry& entry) {
    const std::string name = entry.animationName();
    if (name == "Juggling") {
        // The command starts one play and the count allows seven more, from 0 to 6, so there are
        // eight. Only ResetRabbitValue clears this count; without it the next juggling would stop
        // after one play.
        if (loopCountjuggling > 6) return;  // stays on its last frame
        play("Juggling");
        ++loopCountjuggling;
    } else if (name == "Dance_Step_1") {
        play("Dance_Step_2");
    } else if (name == "Dance_Step_2") {
        // "Dance_Step_1" starts the first play and counts 0 to 22 add 23, so this step plays 24
        // times. The count is cleared here, ready for the next dance.
        if (DanceLoopCount < 23) {
            play("Dance_Step_2");
            ++DanceLoopCount;
        } else {
            DanceLoopCount = 0;
            play("Dance_Step_3");
        }
    } else if (name == "Dance_Step_3") {
        startCoroutine(RabbitReverseGoAnimation());
    } else if (name == "Skateboard_Loop") {
        play("Throw_Confetti");
    } else if (name == "Throw_Confetti") {
        play("Throw_Confetti_Loop");
        // The slide may outlive the rabbit, so the callback holds a reference and checks it.
        engine::Ref<PianoModeRabbitSpine> self(this);
        // The end of this slide, not of the animation, closes the routine: the rabbit leaves at
        // -800 and is put back at 800 for its next entrance.
        engine::doAnchorPosX(*object(), -800, 2.5).setEase(engine::Ease::Linear).onComplete([self] {
            PianoModeRabbitSpine* rabbit = self.get();
            if (!rabbit) return;
            if (auto* skeleton = rabbit->RabbitSpineSkeletonGraphics.get())
                skeleton->animationState().clearTracks();
            rabbit->ResetRabbitValue();
        });
    }
}

engine::Co PianoModeRabbitSpine::RabbitReverseGoAnimation() {
    play("Entry_1_R");
    // The rabbit stays in place for the first 0.8 s of the animation, then slides out to 800.
    co_await engine::waitForSeconds(0.8);
    slideX(800, 0.33, true);
}
