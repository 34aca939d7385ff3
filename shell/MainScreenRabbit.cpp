/*
 * Plays one walk-on of the rabbit in the order Entry, Intro, Entry, then lets it lean back and
 * destroys its object. The call with the two names resets the run and starts the second step after
 * a delay; from there each completed animation triggers the next through currentAnimationCount. An
 * animation that cannot be played ends the run early by the same exit. Events inside the
 * animations trigger the sounds.
 */
#include "shell/MainScreenRabbit.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/screens/StackManager.h"
#include "shell/CharacterIntroController.h"

namespace {

// Names the overload without arguments, which awake() binds and the other overload invokes.
constexpr const char* kSecondStep = "startCharacterAnimation";
constexpr const char* kEntry = "Entry";
constexpr const char* kIntro = "Intro";
constexpr double kLean = 0.3;

}  // namespace

void MainScreenRabbit::awake() {
    if (!Instance->get()) Instance = engine::Ref<MainScreenRabbit>(this);
    bindMethod(kSecondStep, [this] { startCharacterAnimation(); });
}

// A skeleton that is already set wins over the object's own. With neither, nothing is joined,
// play() fails and the rabbit leaves at its second step.
void MainScreenRabbit::start() {
    if (!RabbitSkeletonAnimation.get())
        RabbitSkeletonAnimation = object()->getComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* skeleton = RabbitSkeletonAnimation.get()) {
        auto& state = skeleton->animationState();
        // Joined with this as the owner, which is the key onDisable() uses to remove both
        // callbacks.
        state.onComplete.join(
            [this](engine::TrackEntry& e) { RabbitAnimationsCompleteCallbacks(e); }, this);
        state.onEvent.join(
            [this](engine::TrackEntry& entry, const engine::SkeletonData::Event& e) {
                RabbitAnimationsEventCallbacks(entry, e.name);
            },
            this);
    }
}

void MainScreenRabbit::onDisable() {
    if (engine::SkeletonAnimation* skeleton = RabbitSkeletonAnimation.get()) {
        skeleton->animationState().onComplete.leaveAll(this);
        skeleton->animationState().onEvent.leaveAll(this);
    }
}

void MainScreenRabbit::startCharacterAnimation(const std::string& charName,
                                               const std::string& AnimationPlaceName) {
    currentCharName = charName;
    currentAnimationPlaceName = AnimationPlaceName;
    currentAnimationCount = 0;
    // Waits far below its place, at y -700, until the second step puts it at y -40 half a second
    // later.
    object()->transform().anchoredPosition = {100, -700};
    object()->transform().localPosition.z = 0;
    invoke(kSecondStep, 0.5);
}

// Clears the tracks even when the animation turns out to be missing, so the old one stops either
// way. Playing without a loop lets its completion drive the next step; false tells the caller to
// end the run.
bool MainScreenRabbit::play(const std::string& animation) {
    engine::SkeletonAnimation* skeleton = RabbitSkeletonAnimation.get();
    if (!skeleton) return false;
    skeleton->animationState().clearTracks();
    if (!skeleton->hasAnimation(animation)) return false;
    return skeleton->animationState().setAnimation(0, animation, false) != nullptr;
}

void MainScreenRabbit::startCharacterAnimation() {
    const bool playing = play(kEntry);
    object()->transform().localScale = {0.7f, 0.7f, 0.7f};
    object()->transform().anchoredPosition = {30, -40};
    object()->transform().localPosition.z = 0;
    // Leans in from x 30 to -15 while turning to 45 degrees; endCharacterAnimation() undoes both
    // in the same time.
    engine::doAnchorPosX(*object(), -15, kLean).setEase(engine::Ease::OutSine);
    engine::doLocalRotate(*object(), 45, kLean).setEase(engine::Ease::OutSine);
    if (!playing) endCharacterAnimation();  // nothing to play: leave at once
}

void MainScreenRabbit::RabbitAnimationsCompleteCallbacks(engine::TrackEntry& /*entry*/) {
    // Also needed after the last animation, where no play() follows to clear the tracks.
    if (engine::SkeletonAnimation* skeleton = RabbitSkeletonAnimation.get())
        skeleton->animationState().clearTracks();
    bool playing = false;
    // The count goes 0 to 1 with Intro and 1 to 2 with the second Entry; at 2 nothing plays and
    // the run ends. A missing Intro ends it too, without trying the second Entry.
    if (currentAnimationCount == 0) {
        currentAnimationCount = 1;
        playing = play(kIntro);
    } else if (currentAnimationCount == 1) {
        currentAnimationCount = 2;
        playing = play(kEntry);
    }
    if (!playing) endCharacterAnimation();
}

void MainScreenRabbit::endCharacterAnimation() {
    // Lets the exit run once; a second call would notify the controller again and start the tweens
    // twice.
    if (ending_) return;
    ending_ = true;
    if (CharacterIntroController* intro = CharacterIntroController::Instance->get())
        intro->AgainCounterForAnimation();
    engine::doLocalRotate(*object(), 0, kLean).setEase(engine::Ease::InSine);
    // The tween holds a reference instead of a pointer, so if the object is gone before the slide
    // ends, nothing is destroyed.
    engine::Ref<engine::Object> self(object());
    engine::doAnchorPosX(*object(), 30, kLean).setEase(engine::Ease::InSine).onComplete([self] {
        if (engine::Object* rabbit = self.get()) engine::Object::destroy(rabbit);
    });
}

void MainScreenRabbit::playOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = object()->getComponent<engine::AudioSource>()) source->playOneShot(clip);
}

void MainScreenRabbit::RabbitAnimationsEventCallbacks(engine::TrackEntry& /*trackEntry*/,
                                                      const std::string& e) {
    StackManager* stack = StackManager::cached();
    AudioManager* audio = AudioManager::cached();
    // Checked at each event, so the animation goes on silently while another screen is on top or
    // the sound is off.
    if (!stack || stack->GetPeekScreenName() != "MainScreen" || !audio || !audio->SoundStatus)
        return;
    if (e == "Rabbit_Lipsing")
        playOnce(Rabbit_Sound);
    else if (e == "Rabbit_Smiling")
        playOnce(RabbitLaugh);
}
