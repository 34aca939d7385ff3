/*
 * Turns touches, a held mouse button or a repeating timer into firework bursts. Each frame reads
 * one input source, chosen by the keyboard navigation hook, and all three routes end in
 * MobileParticleCreation, which makes the burst and starts its sound and vibration. A burst made
 * by the player stops the timer, and lifting the finger or button starts it again. Flags shared by
 * the input code and the coroutines limit how often a drag bursts, sounds and vibrates.
 */
#include "modes/fireworks/FireworksMode.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/VibationController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "shell/GamePlayClose.h"
#include "shell/GamePlayUI.h"

namespace {
constexpr double kAutoFirst = 2.5;
constexpr double kAutoPeriod = 0.75;
constexpr double kBeganHold = 0.2;
constexpr int kMoveFrames = 2;
constexpr int kRestFrames = 5;
constexpr int kMouseFrames = 11;
constexpr int kMaxFingers = 5;
constexpr float kBurstZ = -6;
}  // namespace

void FireworksMode::awake() {
    // The timers are scheduled and cancelled by these names, so both are bound before start sets
    // the first one going.
    bindMethod(kRandomPlay, [this] { RandomPlay_FireWorks(); });
    bindMethod(kHandleParticle, [this] { isBegan = true; });
}

bool FireworksMode::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    return keyboard && keyboard();
}

void FireworksMode::start() {
    // The stored setting is inverted: 0 means vibration is on.
    isFireworkVibration =
        MultiUserController::Instance()->GetCurrentChildValueInt("isFireworkVibration") == 0;
    thisAudioSource = object()->getComponent<engine::AudioSource>();
    if (GamePlayUI* ui = GamePlayUI::Instance->get()) ui->EnableCloseButton();
    callAutoFireWorks();
}

void FireworksMode::callAutoFireWorks() {
    invokeRepeating(kRandomPlay, kAutoFirst, kAutoPeriod);
}

void FireworksMode::update() {
    engine::Input& input = engine::Input::install(engine());
    if (isKeyBoardNavigation()) {
        if (input.getMouseButtonUp(0)) {
            isRandomPlay = true;
            // Cancelled before being scheduled again, so the full 2.5 s pause counts from this
            // release.
            cancelInvoke(kRandomPlay);
            callAutoFireWorks();
        }
        EditorInputSystem();
    } else {
        touches_.update(input);
        MobileInputSystem();
    }
}

void FireworksMode::MobileInputSystem() {
    // Reset before the early return, so that an automatic burst vibrates as for one finger.
    currentTouchCount = 1;
    if (touches_.touchCount() == 0 || GamePlayClose::isClosePressed.get()) return;
    currentTouchCount = touches_.touchCount();
    for (const engine::Touch& t : touches_.touches()) {
        switch (t.phase) {
            case engine::TouchPhase::Began:
                isVibrateCall = true;
                // Holds back drag bursts until the timer below sets the flag again after 0.2 s, so
                // a quick tap makes a single burst.
                isBegan = false;
                isMoveCalled = false;
                invoke(kHandleParticle, kBeganHold);
                MobileParticleCreation(t.position, true);
                break;
            case engine::TouchPhase::Moved:
                // The counter goes to 0 and is then raised to 1 below, so in a steady drag every
                // second move event bursts. It is shared by all fingers.
                if (isTouchMove >= kMoveFrames && isBegan) {
                    isMoveCalled = true;
                    MobileParticleCreation(t.position, true);
                    isTouchMove = 0;
                }
                ++isTouchMove;
                break;
            case engine::TouchPhase::Stationary:
                // Works like the move counter, but with a burst at every fifth event of a resting
                // finger.
                if (isTouchStationary >= kRestFrames && isBegan) {
                    isMoveCalled = true;
                    MobileParticleCreation(t.position, true);
                    isTouchStationary = 0;
                }
                ++isTouchStationary;
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                cancelInvoke(kRandomPlay);
                isMoveCalled = false;
                isRandomPlay = true;
                isVibrateCall = true;
                callAutoFireWorks();
                break;
        }
    }
}

void FireworksMode::EditorInputSystem() {
    engine::Input& input = engine::Input::install(engine());
    if (!input.getMouseButton(0) || GamePlayClose::isClosePressed.get()) return;
    // From a counter of 0 the first burst comes in the twelfth held frame, and later ones every
    // eleventh. Releasing the button doesn't reset the count.
    if (EditorMouseClickCounter >= kMouseFrames) {
        MobileParticleCreation(input.mousePosition(), true);
        EditorMouseClickCounter = 0;
    }
    ++EditorMouseClickCounter;
}

void FireworksMode::RandomPlay_FireWorks() {
    // A second guard besides cancelling the timer: a player's burst clears this flag, and a
    // release sets it.
    if (!isRandomPlay) return;
    isVibrateCall = true;
    const engine::Screen* shown = engine().service<engine::Screen>();
    const engine::Vec2 screen = shown ? shown->size() : engine::Vec2{1920, 1080};
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    // A window too small for the margins bursts at its centre on that axis.
    const int x = w > 200 ? engine().random().range(100, w - 100) : w / 2;
    // On a 1920 by 1080 screen the bounds are 100 and 1820 for x, and 100 and 1010 for y.
    const int y = h > 170 ? engine().random().range(100, h - 70) : h / 2;
    MobileParticleCreation({static_cast<float>(x), static_cast<float>(y)}, false);
}

int FireworksMode::templateIndex(float value, int templates) {
    if (templates <= 0) return -1;
    int index = engine::roundHalfToEven(value);
    // With 50 templates a value of 2.5 gives 2, 39 stays 39 and 40 gives 38; with 10 templates all
    // values from 9 up give 9.
    if (index >= 40) index = 38;
    return std::clamp(index, 0, templates - 1);
}

int FireworksMode::CurveWeightedRandom(const engine::AnimationCurve& curve) {
    return templateIndex(curve.evaluate(engine().random().value()),
                         static_cast<int>(particleArray.size()));
}

void FireworksMode::MobileParticleCreation(engine::Vec2 position, bool isStopInvoke) {
    const int index = CurveWeightedRandom(RandomVar_Curve);
    if (index < 0) return;  // no templates: no burst, no sound
    auto made =
        engine().templates().instantiate(particleArray[static_cast<size_t>(index)], object());
    // Returning here leaves the automatic timer running and the sound index where it was.
    if (!made) {
        engine::Log::error("fireworks: " + made.error().message);
        return;
    }
    engine::Object* burst = *made;
    ParticleObj = burst;
    burst->transform().localEulerAngles = {0, 0, 0};
    // Only the player's bursts stop the automatic ones; a timed burst passes false, or it would
    // end its own series.
    if (isStopInvoke) {
        isRandomPlay = false;
        cancelInvoke(kRandomPlay);
    }
    const engine::Vec3 world = engine::screenToWorldPoint(object(), {position.x, position.y, 0});
    currPos = world;
    // The converted x and y are kept, but the depth is fixed so that all bursts lie in one plane.
    engine::setWorldPosition(burst, {world.x, world.y, kBurstZ});
    const float s = engine().random().range(1.01f, 2.01f);
    burst->transform().localScale = {s, s, s};
    if (AudioManager::Instance()->SoundStatus && !lstAudioToPlay.empty())
        startCoroutine(playSound(lstAudioToPlay[static_cast<size_t>(SoundCount)], 0));
    if (isFireworkVibration) startCoroutine(vibrateFunction());
    ++SoundCount;
    // Keeps the index valid for the next burst: with three sounds it runs 0, 1, 2, 0, and with an
    // empty list it stays 0. It advances even when sound is off.
    if (SoundCount >= static_cast<int>(lstAudioToPlay.size())) SoundCount = 0;
}

engine::Co FireworksMode::playSound(Clip clip, float delay) {
    if (!AudioManager::Instance()->SoundStatus) co_return;
    engine::AudioSource* source = thisAudioSource.get();
    if (!source) co_return;
    source->setClip(nullptr);
    if (delay > 0) co_await engine::waitForSeconds(delay);
    // A sound started during a drag lowers this flag, so further bursts stay silent until it is
    // raised again after a clip's length.
    if (!isPlaySound) co_return;
    if (isMoveCalled) isPlaySound = false;
    // Fetched again, because a wait may have passed since the first check.
    source = thisAudioSource.get();
    if (!source || !clip) co_return;
    source->setClip(clip);
    source->playOneShot(clip);
    co_await engine::waitForSeconds(clip->length());
    isPlaySound = true;
}

engine::Co FireworksMode::vibrateFunction() {
    if (!isVibrateCall) co_return;
    // The cap keeps the pause below positive: at six fingers 0.3 - 0.05 * 6 would leave nothing.
    if (currentTouchCount > kMaxFingers) currentTouchCount = kMaxFingers;
    const int n = currentTouchCount;
    isVibrateCall = false;
    VibationController::Instance()->Vibrate(25 + 5 * n);
    // One finger gives strength value 30 and a pause of 0.25 s, five give 50 and 0.05 s. Until the
    // pause ends, other bursts don't vibrate unless a touch or timed burst sets the flag sooner.
    co_await engine::waitForSeconds(0.3 - 0.05 * n);
    isVibrateCall = true;
}
