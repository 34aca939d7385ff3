/*
 * Plays one mascot cheer from entry to exit. cheer() picks the voice, resets the rectangle and
 * starts the board animation; the animation's completion event then starts the slide out, and
 * lateUpdate moves the rider along its curve in the meantime. A new cheer may arrive during an old
 * slide, so cheer() first clears what is left of it. The cheer counter lives in GamePlayUI and is
 * shared by the mascots.
 */
#include "modes/balloons/CheeringMascot.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "shell/GamePlayUI.h"

namespace {
constexpr double kVoiceDelay = 0.3;
constexpr double kExitDelay = 0.2;
constexpr double kExitTime = 0.2;
constexpr float kExitX = 820;
constexpr float kEnterY = 100;
}  // namespace

void CheeringMascot::start() {
    // The listener captures `this` and is owned by it, so onDestroy must remove it before the
    // mascot goes away.
    if (engine::SkeletonAnimation* s = skeleton.get())
        s->animationState().onComplete.join(
            [this](engine::TrackEntry& entry) { onAnimationComplete(entry); }, this);
}

void CheeringMascot::onDestroy() {
    if (engine::SkeletonAnimation* s = skeleton.get())
        s->animationState().onComplete.leaveAll(this);
}

void CheeringMascot::cheer(float enterX) {
    // A reference, so the changes reach the shared counter: from 0 it becomes 1 and plays good
    // job, then 2, which is reset to 0 and plays well done. The voice therefore follows the order
    // of cheers, not the mascot.
    int& count = GamePlayUI::MotivationCount.get();
    ++count;
    BackgroundMusicController* music = BackgroundMusicController::Instance();
    std::shared_ptr<const engine::AudioClip> voice;
    if (count % 2 == 1) {
        voice = music->GoodJob_Sound;
    } else {
        count = 0;
        voice = music->WellDone_Sound;
    }
    PlaySound(voice, static_cast<float>(kVoiceDelay));
    engine::SkeletonAnimation* s = skeleton.get();
    if (s) s->animationState().clearTracks();
    if (engine::Object* rect = rectTransform.get()) {
        // A slide still running from the last cheer would keep pulling x to 820, and its
        // completion would move the anchors back to the centre. Killing it comes before the new
        // placement.
        engine::doKill(*rect);
        // Anchors first, because the anchored position below is measured from them.
        rect->transform().anchorMin = {1, 0};
        rect->transform().anchorMax = {1, 0};
        rect->transform().anchoredPosition = {enterX, kEnterY};
    }
    transitionState = TRANSITION_STATE::ShowBoard;
    // Played without looping; its completion is what triggers the exit.
    if (s) s->animationState().setAnimation(0, kEnterWithBoard, false);
}

void CheeringMascot::PlaySound(std::shared_ptr<const engine::AudioClip> clip, float delay) {
    startCoroutine(playAfter(std::move(clip), delay));
}

engine::Co CheeringMascot::playAfter(std::shared_ptr<const engine::AudioClip> clip, double delay) {
    // The sound setting is read when the cheer begins, not after the wait, so muting during the
    // 0.3 s does not hold this voice back. The coroutine owns its share of the clip, which keeps
    // it alive while waiting.
    if (!AudioManager::Instance()->SoundStatus) co_return;
    if (delay > 0) co_await engine::waitForSeconds(delay);
    // The voice plays on the parent's AudioSource; without a parent, a source or a clip the cheer
    // is silent.
    engine::Object* parent = object()->parent();
    engine::AudioSource* source = parent ? parent->getComponent<engine::AudioSource>() : nullptr;
    if (source && clip) source->playOneShot(clip);
}

void CheeringMascot::onAnimationComplete(engine::TrackEntry& entry) {
    // Completions of other animations are ignored, and a derived class can hold back the exit
    // through endsRide().
    if (entry.animationName() != kEnterWithBoard || !endsRide()) return;
    if (engine::SkeletonAnimation* s = skeleton.get()) s->animationState().clearTracks();
    engine::Object* rect = rectTransform.get();
    if (!rect) return;
    engine::Ref<engine::Object> target(rect);
    // The slide ends 0.2 + 0.2 = 0.4 s after the ride. Only then do the anchors move to the bottom
    // centre; doing it earlier would make the mascot jump in the middle of the slide.
    engine::doAnchorPosX(*rect, kExitX, kExitTime).setDelay(kExitDelay).onComplete([target] {
        if (engine::Object* r = target.get()) {
            r->transform().anchorMin = {0.5f, 0};
            r->transform().anchorMax = {0.5f, 0};
        }
    });
}

void CheeringMascot::lateUpdate() {
    // The ride's pose follows the animation's time; once it ends the last pose stays.
    engine::SkeletonAnimation* s = skeleton.get();
    engine::Object* picture = rider.get();
    if (!s || !picture || rideCurve.empty()) return;
    if (engine::TrackEntry* e = s->animationState().current(0);
        e && e->animationName() == kEnterWithBoard)
        rideX_ = rideCurve.evaluate(static_cast<float>(e->animationTime()));
    // Written every frame, also when no ride plays: rideX_ keeps the last value from the curve,
    // and is 0 before the first ride.
    picture->transform().anchoredPosition.x = rideX_;
}
