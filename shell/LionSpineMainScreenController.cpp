/*
 * Runs the main menu's lion as a chain of single animations, where the completion of one chooses
 * the next. The skeleton's completion event drives the idle cycle through AnimationState,
 * IdelCount and sequenceCount, and isLaunch breaks into that cycle to play the greeting once the
 * main menu is on top. The end of a greeting is reported to CharacterIntroController, but only
 * while that controller says the lion's turn is running. Named events inside the animations start
 * the voice clips.
 */
#include "shell/LionSpineMainScreenController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/screens/StackManager.h"
#include "shell/CharacterIntroController.h"

namespace {

constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kInitial = "initial";

// Without a stack manager the answer is false, so neither a waiting greeting nor a voice clip
// starts.
bool menuOnTop() {
    StackManager* stack = StackManager::cached();
    return stack && stack->GetPeekScreenName() == kMainScreen;
}

}  // namespace

void LionSpineMainScreenController::awake() {
    // The first lion to wake keeps the shared reference; a later one leaves it alone while the
    // first is still there.
    if (!Instance->get()) Instance = engine::Ref<LionSpineMainScreenController>(this);
    if (!LionSpineSkeletonGraphics.get())
        LionSpineSkeletonGraphics = object()->getComponent<engine::SkeletonAnimation>();
}

void LionSpineMainScreenController::start() {
    if (engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get()) {
        auto& state = skeleton->animationState();
        state.onComplete.join([this](engine::TrackEntry& e) { LionAnimationsCompleteCallbacks(e); },
                              this);
        state.onEvent.join(
            [this](engine::TrackEntry& entry, const engine::SkeletonData::Event& e) {
                LionAnimationsEventCallbacks(entry, e.name);
            },
            this);
    }
    AnimationState = kInitial;
}

void LionSpineMainScreenController::onDestroy() {
    if (engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get()) {
        // The joined callbacks capture this, so they have to leave the skeleton's events before
        // the component is gone.
        skeleton->animationState().onComplete.leaveAll(this);
        skeleton->animationState().onEvent.leaveAll(this);
    }
}

void LionSpineMainScreenController::onDisable() {
    isLaunch = false;
    greetingPlaying_ = false;
    // Once this idle completes, the initial state starts a full cycle, because both counters are
    // reset below.
    play(kIdle);
    IdelCount = 0;
    sequenceCount = 1;
    AnimationState = kInitial;
}

bool LionSpineMainScreenController::play(const std::string& animation) {
    engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get();
    if (!skeleton || !skeleton->hasAnimation(animation)) return false;
    // The last argument turns looping off, so the animation ends in a completion that can choose
    // the next one.
    return skeleton->animationState().setAnimation(0, animation, false) != nullptr;
}

void LionSpineMainScreenController::playGreeting() {
    greetingPlaying_ = play(kGreeting);
    if (greetingPlaying_) return;
    // No greeting to play: the lion's turn ends now instead of never.
    AnimationState = kInitial;
    if (CharacterIntroController* intro = CharacterIntroController::Instance->get())
        if (intro->isLionTurnPlaying()) intro->AgainCounterForAnimation();
}

void LionSpineMainScreenController::LionAnimationsCompleteCallbacks(engine::TrackEntry& entry) {
    if (entry.animationName() == kGreeting) {
        greetingPlaying_ = false;
        // Only the lion's own turn ends here: a greeting played outside it must not end the
        // rabbit's turn or start a walk-on of its own.
        if (CharacterIntroController* intro = CharacterIntroController::Instance->get())
            if (intro->isLionTurnPlaying()) intro->AgainCounterForAnimation();
        AnimationState = kInitial;
    }
    // A greeting that is due while another screen is on top stays due: isLaunch is kept, the idle
    // cycle goes on, and the test is made again at the next completion. The flag is cleared before
    // the greeting plays so that its own end does not start another.
    if (isLaunch && menuOnTop()) {
        isLaunch = false;
        IdelCount = 0;
        sequenceCount = 1;
        playGreeting();
        return;
    }
    if (AnimationState == kInitial) {
        play(kIdle);
        AnimationState = kIdle;
        return;
    }
    if (AnimationState == kIdle) {
        // The idle played from the initial state is the first, and the count from 0 to 6 adds six
        // more, which makes seven. The count then stays at 6, so the following completions come
        // here too until nextOfSequence resets it.
        if (IdelCount > 5) {
            nextOfSequence();
        } else {
            ++IdelCount;
            play(kIdle);
        }
    }
}

// From 1 the count goes to 2 and is moved to 3, since number 2 is the greeting; the next call
// plays 4, and the one after reaches 5, resets both counters and plays the idle again.
void LionSpineMainScreenController::nextOfSequence() {
    ++sequenceCount;
    if (sequenceCount > 4) {
        IdelCount = 0;
        sequenceCount = 1;
        play(kIdle);
        return;
    }
    if (sequenceCount == 2) sequenceCount = 3;
    play("Sitting On Horse_" + std::to_string(sequenceCount));
}

void LionSpineMainScreenController::onMainScreenLaunchCondtition() {
    isLaunch = true;
    AnimationState = kInitial;
    engine::SkeletonAnimation* skeleton = LionSpineSkeletonGraphics.get();
    if (!skeleton || !skeleton->hasAnimation(kGreeting)) {
        // No greeting to wait for: the turn ends now instead of never.
        isLaunch = false;
        playGreeting();
        return;
    }
    // The greeting starts at the next completion. With nothing playing that can complete
    // (an idle animation that failed to play) it starts now.
    engine::TrackEntry* current = skeleton->animationState().current(0);
    if ((!current || current->isComplete()) && menuOnTop()) {
        isLaunch = false;
        IdelCount = 0;
        sequenceCount = 1;
        playGreeting();
    }
}

// Drops a greeting that is due without touching the animation now playing; its completion leads
// back to the idle.
void LionSpineMainScreenController::LionAnimationResetIntro() {
    isLaunch = false;
    greetingPlaying_ = false;
    IdelCount = 0;
    sequenceCount = 1;
    AnimationState = kInitial;
}

void LionSpineMainScreenController::LionIntroInMainscreen() {
    greetingPlaying_ = play(kGreeting);
}

// The clip is taken by value so that it stays alive in the coroutine during the delay. The sound
// setting is read after the delay, so switching sound off in the meantime still silences the clip.
engine::Co LionSpineMainScreenController::PlayClip(
    std::shared_ptr<const engine::AudioClip> CurrentClip, double Delay) {
    if (Delay > 0) co_await engine::waitForSeconds(Delay);
    AudioManager* audio = AudioManager::cached();
    if (!audio || !audio->SoundStatus || !CurrentClip) co_return;
    if (auto* source = object()->getComponent<engine::AudioSource>())
        source->playOneShot(CurrentClip);
}

void LionSpineMainScreenController::LionAnimationsEventCallbacks(engine::TrackEntry& /*trackEntry*/,
                                                                 const std::string& e) {
    // The animation runs on under other screens, where the lion should not be heard.
    if (!menuOnTop()) return;
    if (e == "Lion_Lipsing")
        startCoroutine(PlayClip(LionIntro, 0));
    else if (e == "Lion_Smiling")
        startCoroutine(PlayClip(LionLaugh, 0));
}
