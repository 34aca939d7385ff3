/*
 * Acts out the lion's steps as the sequencer's messages dictate and reports each finished step
 * back, which brings the next one. Three flags shared by the message handler, the speech coroutine
 * and the animation callback decide what an animation's end means: report the step, or idle once
 * more while speech is running. The sequencer sends the step message before the animation name, so
 * the flags are set by the time the new animation can end.
 */
#include "modes/picture/LionPictureModeSpineAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "modes/picture/PictureModeRepeatationManager.h"

namespace {

// "type;step" as two integers; a part that does not read is 0.
std::pair<int, int> typeAndStep(std::string_view parameters) {
    // "2;3" gives {2, 3}, and "2" without a semicolon gives {2, 0}.
    const auto semi = parameters.find(';');
    auto number = [](std::string_view s) {
        auto n = engine::parse::toInt(s);
        return n ? *n : 0;
    };
    if (semi == std::string_view::npos) return {number(parameters), 0};
    return {number(parameters.substr(0, semi)), number(parameters.substr(semi + 1))};
}

// Null when there is no music controller; the callers treat that like a missing clip.
std::shared_ptr<const engine::AudioClip> englishClip(const std::string& name) {
    BackgroundMusicController* music = BackgroundMusicController::cached();
    return music ? music->GetAssetBundleSound(name) : nullptr;
}

}  // namespace

void LionPictureModeSpineAnimation::awake() {
    onMessage("ValueInEveryAnimationForLion",
              [this](std::string_view arg) { ValueInEveryAnimationForLion(arg); });
    onMessage("SpineAnimation", [this](std::string_view arg) { SpineAnimation(std::string(arg)); });
    if (!LionSpineSkeletonGraphics.get())
        LionSpineSkeletonGraphics = object()->getComponent<engine::SkeletonAnimation>();
}

void LionPictureModeSpineAnimation::start() {
    thisAudioSource = engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*object()));
    // Joined under `this` so that onDestroy can remove it; the skeleton is a separate component
    // and may still exist then.
    if (engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.join(
            [this](engine::TrackEntry& e) { LionSpineSkeletonCompleteState(e); }, this);
}

void LionPictureModeSpineAnimation::onDestroy() {
    if (engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.leaveAll(this);
}

void LionPictureModeSpineAnimation::ValueInEveryAnimationForLion(std::string_view parameters) {
    const auto [type, step] = typeAndStep(parameters);
    // Each step starts out as one that ends with its animation. This reset must come before the
    // dispatch below, because `speak` overrides all three flags for question and answer steps.
    isDoOperationOnCompleteStatus = true;
    isCalledIdle = false;
    isDoOperationOnSoundComplete = false;
    // Types 2 and 4 have a thinking step after the walk in, which shifts their later steps by one:
    // "1;1" asks the question, while "2;1" plays the humming and "2;2" asks.
    if (type == 1)
        RepeatOptionOne(step);
    else if (type == 2 || type == 4)
        RepeatOptionTwo(step);
    else if (type == 3)
        RepeatOptionThree(step);
}

void LionPictureModeSpineAnimation::SpineAnimation(const std::string& animationName) {
    engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get();
    if (!skeleton) return;
    skeleton->animationState().clearTracks();
    // Played without looping, so that its end is reported once; idling is repeated by the
    // completion handler instead.
    skeleton->animationState().setAnimation(0, animationName, false);
}

void LionPictureModeSpineAnimation::NormalIdle() {
    SpineAnimation("Idle");
}

void LionPictureModeSpineAnimation::LionSpineSkeletonCompleteState(engine::TrackEntry& trackEntry) {
    // Reporting makes the sequencer send the next step, whose messages set the flags anew. While
    // speech is running the first flag is down, so an animation that ends only starts "Idle"
    // again.
    if (isDoOperationOnCompleteStatus) {
        if (PictureModeRepeatationManager* sequencer =
                PictureModeRepeatationManager::Instance->get())
            sequencer->SpineAnimationCompletedEvent("LeftSideObject", trackEntry.animationName());
    } else if (isCalledIdle) {
        NormalIdle();
    }
}

void LionPictureModeSpineAnimation::RepeatOptionOne(int ObjectId) {
    switch (ObjectId) {
        case 0:
            play(Lion_in);
            break;
        case 1:
            speak(false);
            break;
        case 2:
            speak(true);
            break;
        case 3:
            play(Lion_out);
            break;
        default:
            break;
    }
}

// Type 3 differs from type 1 in its animations only; the sounds per step are the same.
void LionPictureModeSpineAnimation::RepeatOptionThree(int ObjectId) {
    RepeatOptionOne(ObjectId);
}

void LionPictureModeSpineAnimation::RepeatOptionTwo(int ObjectId) {
    switch (ObjectId) {
        case 0:
            play(Lion_in);
            break;
        case 1:
            play(englishClip("Hummm_lion"));
            break;
        case 2:
            speak(false);
            break;
        case 3:
            speak(true);
            break;
        case 4:
            play(Lion_out);
            break;
        default:
            break;
    }
}

void LionPictureModeSpineAnimation::play(std::shared_ptr<const engine::AudioClip> clip) {
    // Without a clip the step is merely silent: it still ends with its animation, as the flags are
    // not touched here.
    if (clip) startCoroutine(playSound(std::move(clip), 0));
}

void LionPictureModeSpineAnimation::speak(bool answer) {
    // The flags are set before the coroutine starts, so an animation that ends during the speech
    // cannot report the step too early.
    isDoOperationOnSoundComplete = true;
    isDoOperationOnCompleteStatus = false;
    isCalledIdle = true;
    startCoroutine(playLionPointingSound(answer));
}

engine::Co LionPictureModeSpineAnimation::playLionPointingSound(bool isLionAnswerd) {
    if (!isLionAnswerd) {
        auto clip = englishClip("What is this_lion_" + std::to_string(LionWhatsThisCounter));
        if (clip) {
            // `playSound` returns once playback has begun, not when it ends, so the clip's length
            // has to be waited out here: a 1.5 s question holds the step for 2.1 s.
            co_await playSound(clip, 0);
            co_await engine::waitForSeconds(clip->length() + kQuestionTail);
        } else {
            // A missing question has no length: the step must still end.
            co_await engine::waitForSeconds(kMissingClipWait);
        }
        // Runs 1, 2, 3 and back to 1, and moves on even if the clip was missing, so one absent
        // question is not asked for again right away.
        LionWhatsThisCounter = LionWhatsThisCounter == 3 ? 1 : LionWhatsThisCounter + 1;
    } else {
        if (auto clip = PictureModeRepeatationManager::itemClip()) {
            co_await playSound(clip, 0);
            co_await engine::waitForSeconds(clip->length() + kNameTail);
        } else {
            co_await engine::waitForSeconds(kMissingClipWait);
        }
        // The voice follows whether or not there was a name clip. With both missing the answer
        // lasts 2 s.
        if (auto voice = PictureModeRepeatationManager::itemVoice()) {
            co_await playSound(voice, 0);
            co_await engine::waitForSeconds(voice->length() + kVoiceTail);
        } else {
            co_await engine::waitForSeconds(kMissingClipWait);
        }
    }
    // The step is not reported here: raising the flag lets the next animation end do it, so "Idle"
    // is not cut off midway.
    if (isDoOperationOnSoundComplete) isDoOperationOnCompleteStatus = true;
}

engine::Co LionPictureModeSpineAnimation::playSound(std::shared_ptr<const engine::AudioClip> Clip,
                                                    double delay) {
    return PictureModeRepeatationManager::playOnce(thisAudioSource, std::move(Clip), delay, true);
}
