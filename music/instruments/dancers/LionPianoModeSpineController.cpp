/*
 * Steps the lion through its dances as a state machine: each animation plays once, and its
 * completion makes onComplete choose the next by name. The full round is pointing, dance 1, smile,
 * dance 2, greeting, dance 3, smile. isPianoClick records whether a key was entered since the
 * current dance loop began, and Lion_State carries that choice across the smile and pointing
 * animations, which several paths share. Timed steps use invoke and coroutines.
 */
#include "music/instruments/dancers/LionPianoModeSpineController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "music/instruments/dancers/PianoModeRabbitSpine.h"
#include "music/instruments/dancers/PianoNoteshandler.h"

namespace {
constexpr const char* kEntry = "LionEntryOnStart";
constexpr const char* kSmile = "LionSmile";

PianoModeRabbitSpine* rabbit() {
    return PianoModeRabbitSpine::Instance->get();
}
}  // namespace

void LionPianoModeSpineController::awake() {
    if (!LionSpineSkeletonGraphics.get())
        LionSpineSkeletonGraphics = object()->getComponent<engine::SkeletonAnimation>();
    bindMethod(kEntry, [this] {
        play("Entry_P_Mode");
        engine::doAnchorPosY(*object(), 250, 0.5);
    });
    bindMethod(kSmile, [this] { play("Smile_S_Piano"); });
}

void LionPianoModeSpineController::onEnable() {
    PianoNoteshandler::OnNotesClick->join([this] { isPianoClick = true; }, this);
    // Disabling cut the walk back to idle. onComplete has no branch for "Dance_Reverse_2", so
    // unless the walk is finished here nothing would start the next animation and the lion would
    // stand still.
    if (idleReturnPending_) {
        idleReturnPending_ = false;
        slideX(0);
        play("Saying_Hiii");
    }
}

void LionPianoModeSpineController::onDisable() {
    PianoNoteshandler::OnNotesClick->leaveAll(this);
}

void LionPianoModeSpineController::start() {
    if (auto* skeleton = LionSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.join([this](engine::TrackEntry& e) { onComplete(e); },
                                                   this);
    // The entry waits 2 s; its completion then starts the chain.
    invoke(kEntry, 2);
}

void LionPianoModeSpineController::onDestroy() {
    if (auto* skeleton = LionSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.leaveAll(this);
}

void LionPianoModeSpineController::play(const std::string& animation) {
    auto* skeleton = LionSpineSkeletonGraphics.get();
    if (!skeleton) return;
    skeleton->animationState().clearTracks();
    // Not looped, so each play completes once and moves the chain on by one step.
    skeleton->animationState().setAnimation(0, animation, false);
}

void LionPianoModeSpineController::slideX(float x) {
    engine::doAnchorPosX(*object(), x, 0.3);
}

void LionPianoModeSpineController::loopOrEnd(const std::string& loop, int last,
                                             void (LionPianoModeSpineController::*done)()) {
    // The pose has already started one play before the first call. With last = 14 the count goes
    // from 0 to 15, giving 15 more plays and 16 in all; with last = 6 there are 8. Both counters
    // are shared by the three dances, so they are cleared for the next one.
    if (DanceLoopCount > last) {
        DanceLoopCount = 0;
        EvenCount = 0;
        (this->*done)();
        return;
    }
    // EvenCount is 0 at the first repeat, so the order is plain, plain, "_EB", plain, "_EB" and so
    // on.
    play(EvenCount % 2 == 0 ? loop : loop + "_EB");
    ++DanceLoopCount;
    ++EvenCount;
}

void LionPianoModeSpineController::secondDance() {
    startCoroutine(LionStartDanceLoopSecond());
    if (PianoModeRabbitSpine* r = rabbit()) r->RabbitStartDanceLoop();
}

void LionPianoModeSpineController::reverse1() {
    play("Dance_Reverse_1");
}
void LionPianoModeSpineController::reverse3() {
    play("Dance_Reverse_3");
}
void LionPianoModeSpineController::returnToIdle() {
    startCoroutine(SetLionAtIdlePoistion());
}

void LionPianoModeSpineController::onComplete(engine::TrackEntry& entry) {
    // Taken as a copy because play() clears the tracks this entry belongs to.
    const std::string name = entry.animationName();
    if (name == "Entry_P_Mode") {
        play("Idle");
    } else if (name == "Idle") {
        play("Pointing_DS");
        Lion_State = LIONSTATE::Idle;
    } else if (name == "Pointing_DS") {
        // Pointing leads to any of the three dances, and the state says which: Pointing to the
        // second, Pointing1 to the third, otherwise the first.
        if (Lion_State == LIONSTATE::Pointing)
            secondDance();
        else if (Lion_State == LIONSTATE::Pointing1)
            play("Dance_Pose_3");
        else
            play("Dance_Pose_1");
    } else if (name == "Dance_Pose_1") {
        // Keys entered before the loop do not count; those during the loop and the reverse do.
        isPianoClick = false;
        play("Dance_Loop_1");
        if (PianoModeRabbitSpine* r = rabbit()) r->CallRabbitJuggling();
    } else if (name == "Dance_Loop_1" || name == "Dance_Loop_1_EB") {
        loopOrEnd("Dance_Loop_1", 14, &LionPianoModeSpineController::reverse1);
    } else if (name == "Dance_Reverse_1") {
        invoke(kSmile, 0.5);
        // With a key the smile goes straight to the second dance. Without one the lion points
        // first and the rabbit is put back at its start.
        if (isPianoClick) {
            Lion_State = LIONSTATE::Dance;
        } else {
            if (PianoModeRabbitSpine* r = rabbit()) r->ResetRabbitValue();
            Lion_State = LIONSTATE::Pointing;
        }
    } else if (name == "Smile_S_Piano") {
        if (Lion_State == LIONSTATE::Dance)
            secondDance();
        else
            play("Pointing_DS");
    } else if (name == "Dance_Pose_2") {
        isPianoClick = false;
        play("Dance_Loop_2");
    } else if (name == "Dance_Loop_2" || name == "Dance_Loop_2_EB") {
        loopOrEnd("Dance_Loop_2", 6, &LionPianoModeSpineController::returnToIdle);
    } else if (name == "Saying_Hiii") {
        // The flag was last cleared at "Dance_Pose_2", so keys entered during the second dance or
        // the walk back count here. A key skips the smile and the pointing.
        if (isPianoClick) {
            play("Dance_Pose_3");
            if (PianoModeRabbitSpine* r = rabbit()) r->RabbitConffettiLoop();
        } else {
            Lion_State = LIONSTATE::Pointing1;
            invoke(kSmile, 0.5);
            if (PianoModeRabbitSpine* r = rabbit()) r->ResetRabbitValue();
        }
    } else if (name == "Dance_Pose_3") {
        isPianoClick = false;
        play("Dance_Loop_3");
    } else if (name == "Dance_Loop_3" || name == "Dance_Loop_3_EB") {
        loopOrEnd("Dance_Loop_3", 14, &LionPianoModeSpineController::reverse3);
    } else if (name == "Dance_Reverse_3") {
        // Dance makes the smile lead to the second dance; Idle sends it through pointing to the
        // first.
        Lion_State = isPianoClick ? LIONSTATE::Dance : LIONSTATE::Idle;
        if (PianoModeRabbitSpine* r = rabbit()) r->ResetRabbitValue();
        invoke(kSmile, 0.3);
    }
}

engine::Co LionPianoModeSpineController::LionStartDanceLoopSecond() {
    play("Dance_Pose_2");
    slideX(-150);
    co_await engine::waitForSeconds(0.3);
}

engine::Co LionPianoModeSpineController::SetLionAtIdlePoistion() {
    // Set before the first wait and cleared only after the last, so a cut at either wait leaves it
    // true for onEnable.
    idleReturnPending_ = true;
    play("Dance_Reverse_2");
    co_await engine::waitForSeconds(1);
    slideX(0);
    // The slide takes 0.3 s, so the lion has arrived before it greets.
    co_await engine::waitForSeconds(0.5);
    idleReturnPending_ = false;
    play("Saying_Hiii");
}
