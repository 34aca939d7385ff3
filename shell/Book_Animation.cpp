#include "shell/Book_Animation.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/device/OrientationDetector.h"
#include "foundation/input/InputController.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {

constexpr const char* kOpenBook = "OpenBook";
constexpr const char* kHideBook = "HideBook";
constexpr const char* kPhoneMode = "PhoneMode";
constexpr const char* kVideoMode = "VideoMode";

// The timings a child sees, in seconds.
constexpr double kClosed = 1.0;           // the book covers the screen
constexpr double kTurnScreen = 0.5;       // the toy phone's orientation change settles
constexpr double kBeforeContent = 0.2;    // entering: then the mode content is made
constexpr double kBeforeOpen = 0.2;       // entering: then the book opens
constexpr double kVideoExtra = 0.7;       // video mode's player gets ready first
constexpr double kLeaveBeforeOpen = 0.5;  // leaving: the screen below is shown meanwhile
constexpr double kAfterOpen = 0.4;        // leaving: then the gate closes briefly
constexpr double kLeaveInputLock = 0.5;   // replaces the back step's longer lock
constexpr double kHideAfterOpen = 0.9;    // the book is gone and touches pass again
constexpr double kPageFade = 0.4;

std::string modeName() {
    GameUIController* ui = GameUIController::Instance();
    return ui ? ui->gameModeName : std::string();
}

}  // namespace

const char* const Book_Animation::kDefaultController = R"(<AnimatorController default="Hidden">
  <State name="Hidden" length="1" loop="true"/>
  <State name="Close" length="1"><Transition exit="true" to="Closed"/></State>
  <State name="Closed" length="1" loop="true"/>
  <State name="Open" length="0.9"><Transition exit="true" to="Hidden"/></State>
  <AnyState>
    <Transition trigger="close" to="Close"/>
    <Transition trigger="open" to="Open"/>
  </AnyState>
</AnimatorController>)";

void Book_Animation::awake() {
    engine::Object* o = object();
    if (!balloonAnimator) balloonAnimator = o->getComponent<engine::Animator>();
    if (engine::Animator* a = balloonAnimator.get();
        a && !a->controller() && a->controllerPath.empty()) {
        auto controller = engine::AnimatorController::parse(kDefaultController, "Book_Animation");
        if (controller) a->setController(*controller);
    }
    if (!bookCanvas) bookCanvas = o->getComponent<engine::Canvas>();
    if (!touchBlocker) touchBlocker = o->find("TouchBlocker");
    if (!pages)
        if (engine::Object* p = o->find("Pages")) pages = p->getComponent<engine::CanvasGroup>();
    if (!audioSource) audioSource = engine::AudioSource::findOrAdd(*o);
    // Hidden until the first close.
    showBook(false);
    if (engine::CanvasGroup* p = pages.get()) p->alpha = 0;
}

bool Book_Animation::isShown() const {
    const engine::Canvas* canvas = bookCanvas.get();
    return canvas && canvas->enabled();
}

void Book_Animation::showBook(bool shown) {
    if (engine::Animator* a = balloonAnimator.get()) a->setEnabled(shown);
    if (engine::Canvas* c = bookCanvas.get()) c->setEnabled(shown);
    if (engine::Object* blocker = touchBlocker.get()) blocker->setActive(shown);
}

bool Book_Animation::soundOn() const {
    return AudioManager::Instance()->SoundStatus;
}

void Book_Animation::playOnce(const Clip& clip) {
    if (clip && audioSource && soundOn()) audioSource->playOneShot(clip);
}

void Book_Animation::setTrigger(const char* trigger) {
    // An inactive animator object skips the trigger; the timing and the calls still run.
    engine::Animator* a = balloonAnimator.get();
    if (a && a->object()->activeInHierarchy()) a->setTrigger(trigger);
}

void Book_Animation::fadePages(float alpha) {
    if (engine::CanvasGroup* p = pages.get()) engine::doFade(*p, alpha, kPageFade);
}

void Book_Animation::CloseBook(bool openAutimatically, bool isGamePlayOpen) {
    stopCoroutine(kHideBook);
    isStartGamePlay = isGamePlayOpen;
    showBook(true);
    setTrigger("close");
    fadePages(1);
    playOnce(clip_close);
    if (openAutimatically) startCoroutine(kOpenBook, OpenBook());
}

engine::Co Book_Animation::OpenBook() {
    co_await engine::waitForSeconds(kClosed);
    const bool entering = isStartGamePlay;
    if (entering) {
        co_await enterMode();
    } else {
        co_await leaveMode();
    }
    openPages();
    if (entering)
        if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->StartGamePlay();
    co_await engine::waitForSeconds(kAfterOpen);
    if (!entering) InputController::Instance()->DisableInputForDelay(kLeaveInputLock);
}

engine::Co Book_Animation::enterMode() {
    // The mode name is read at each step, as the launcher may still be setting it.
    if (modeName() == kPhoneMode) {
        OrientationDetector::Instance()->LockOrientationToPortrait(
            true, engine::ScreenOrientation::Portrait);
        portraitLocked_ = true;
        co_await engine::waitForSeconds(kTurnScreen);
    }
    co_await engine::waitForSeconds(kBeforeContent);
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->StartGameMode();
    BackgroundMusicController* music = BackgroundMusicController::Instance();
    startCoroutine(music->ChangeToGamePlayBackgroundMusic());
    co_await engine::waitForSeconds(kBeforeOpen);
    if (modeName() == kVideoMode) co_await engine::waitForSeconds(kVideoExtra);
}

engine::Co Book_Animation::leaveMode() {
    // The portrait lock is undone from what was locked, not only from the mode name: a name
    // changed while the toy phone was up must not leave the app turned.
    if (portraitLocked_ || modeName() == kPhoneMode) {
        OrientationDetector::Instance()->LockOrientationToLandscape(
            true, engine::ScreenOrientation::LandscapeLeft);
        portraitLocked_ = false;
        co_await engine::waitForSeconds(kTurnScreen);
    }
    co_await engine::waitForSeconds(kLeaveBeforeOpen);
}

void Book_Animation::openPages() {
    if (GameUIController* ui = GameUIController::Instance()) ui->ParticleDespawnerCalled();
    setTrigger("open");
    fadePages(0);
    playOnce(clip_Open);
    startCoroutine(kHideBook, HideBook());
}

engine::Co Book_Animation::HideBook() {
    co_await engine::waitForSeconds(kHideAfterOpen);
    showBook(false);
}
