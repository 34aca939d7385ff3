/*
 * Runs the star popup from its entry to handing over the rating. A report from the star row
 * reaches eventGet, which starts the thank-you, the lion's exit and the timed close; the close
 * button takes a shorter way to the same OnCloseButton. The row's lit count is mirrored all along,
 * so a close can use stars that were never reported. Both ways of closing, OnCloseButton and
 * onDisable, meet in applyOnce, which lets only the first through.
 */
#include "outreach/rating/starforgame.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "outreach/NativeReview_Manager.h"
#include "outreach/rating/StarForRateUs.h"

namespace {

constexpr const char* kChangeContainer = "changeContainer";
constexpr const char* kThankYouSound = "PlayThankYouSound";
constexpr const char* kOnCloseButton = "OnCloseButton";
constexpr const char* kSelectFirst = "SelectFirstSelectableAfterDelay";
constexpr const char* kExitSequence = "exitSequence";

}  // namespace

engine::Object* starforgame::open(bool fromRateUsButton) {
    engine::Object* popup = StackManager::Instance()->SpawnUIScreen("StarForGame");
    // The flag is set after the spawn returns, so anything that runs during the spawn still reads
    // false. The popup is returned even if it lacks this component.
    if (popup)
        if (auto* stars = popup->getComponent<starforgame>())
            stars->isOpenFromRateUsButton = fromRateUsButton;
    return popup;
}

void starforgame::awake() {
    bindMethod(kChangeContainer, [this] { changeContainer(); });
    bindMethod(kThankYouSound, [this] { PlayThankYouSound(); });
    bindMethod(kOnCloseButton, [this] { OnCloseButton(); });
    bindMethod(kSelectFirst, [this] { SelectFirstSelectableAfterDelay(); });
    if (!MainContent) MainContent = engine::Ref<engine::Object>(object()->find("MainContent"));
    // The content stays hidden until entrySequence shows it, 0.5 s after the start.
    if (engine::Object* content = MainContent.get()) content->setActive(false);
    if (engine::Button* close = closeButton.get())
        close->onClick.join([this] { Close_Button_Pressed(); }, this);
    if (StarForRateUs* row = starRow.get()) {
        // onStarsLit reports changes only, so the count the row already has is copied before
        // joining.
        litStars_ = row->curr_Star;
        row->onStarsLit.join([this](int lit) { litStars_ = lit; }, this);
    }
}

void starforgame::onDestroy() {
    if (engine::Button* close = closeButton.get()) close->onClick.leaveAll(this);
}

void starforgame::onEnable() {
    // The event belongs to the class, not to one row, and outlives this popup, so joining here is
    // paired with leaving in onDisable.
    StarForRateUs::OnClickEvent->join([this](int stars) { eventGet(stars); }, this);
}

void starforgame::start() {
    startCoroutine(entrySequence());
    // The 1.2 s delay falls after the content appears at 0.5 s, so the selection is made on
    // visible stars.
    if (KeyboardNavigationController::isKeyBoardNavigation) invoke(kSelectFirst, kSelectFirstDelay);
}

engine::Co starforgame::entrySequence() {
    co_await engine::waitForSeconds(kEntryDelay);
    // Shown before the lion is triggered: lionTrigger skips an inactive lion, so one placed inside
    // the content would miss the trigger.
    if (engine::Object* content = MainContent.get()) content->setActive(true);
    play(audio_Entry);
    lionTrigger("Borrin_Idle");
    co_await engine::waitForSeconds(kIdleWait);
}

void starforgame::SelectFirstSelectableAfterDelay() {
    if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>()) {
        navigation->IsListLoaded = true;
        navigation->SelectFirstSelectable();
    }
}

void starforgame::eventGet(int starNum) {
    // Once closing has begun, a late report must not start the thank-you or move the closing time.
    if (isClosePressed) return;
    starCount = starNum;
    invoke(kChangeContainer, 0);
}

void starforgame::changeContainer() {
    if (engine::Object* thanks = ThanksContainer.get()) thanks->setActive(true);
    if (engine::Object* content = MainContent.get(); content && content->activeInHierarchy())
        if (auto* animator = content->getComponent<engine::Animator>())
            animator->setTrigger("StarRatingThanks");
    invoke(kThankYouSound, kThankYouSoundDelay);
    // Each rating restarts the closing time. With ratings at 0 s and 2.5 s, the close due at 3 s
    // is dropped, the lion leaves at 4.5 s and the popup closes at 5.5 s.
    cancelInvoke(kOnCloseButton);
    // A second rating before the popup closes starts the lion's exit again, so that he leaves
    // just before the popup does.
    stopCoroutine(kExitSequence);
    startCoroutine(kExitSequence, exitSequence());
    invoke(kOnCloseButton, kCloseAfterRating);
}

engine::Co starforgame::exitSequence() {
    co_await engine::waitForSeconds(kExitDelay);
    play(audio_Exit);
    lionTrigger("Borrin_Exit");
}

void starforgame::PlayThankYouSound() {
    // The thumbs-up is due 0.8 s after the rating; if closing has begun by then, it stays silent.
    if (!isClosePressed) play(audio_ThumsUp);
}

void starforgame::Close_Button_Pressed() {
    if (!InputController::canInput()) return;
    // Triggered before the content is hidden, since a lion inside it would then be inactive and
    // skipped.
    lionTrigger("Borrin_Exit");
    InputController::Instance()->DisableInputForDelay(kCloseAfterButton);
    AudioManager::Instance()->PlayButtonClickSound();
    if (engine::Object* content = MainContent.get()) content->setActive(false);
    // Replaces the 3 s close of an earlier rating, so that only the 0.5 s one is left.
    cancelInvoke(kOnCloseButton);
    isClosePressed = true;
    starCount = 0;
    invoke(kOnCloseButton, kCloseAfterButton);
}

void starforgame::OnCloseButton() {
    // Set before the back step: if that step disables the popup, onDisable leaves the rating to
    // the applyOnce call below, which runs after the step.
    isClosePressed = true;
    cancelInvoke(kOnCloseButton);
    // Takes the lit count over the 0 set by the close button: with four stars lit and the button
    // pressed before the report, 4 is handed on.
    starCount = litStars_;
    StackManager::Instance()->OnBackButtonPressed(true);
    applyOnce();
}

void starforgame::onDisable() {
    // Closed another way (the back key): the lit stars count as the rating. Closed because the
    // app ends, nothing is rated: a rating could open the store page as the app quits.
    if (starCount == 0 && litStars_ != 0 && !isClosePressed) starCount = litStars_;
    if (!isClosePressed && !engine().ending()) applyOnce();
    StarForRateUs::OnClickEvent->leaveAll(this);
}

void starforgame::applyOnce() {
    if (applied_) return;
    // Set before the call, so a repeated close during it cannot hand the rating on twice.
    applied_ = true;
    CallAfterClose();
}

void starforgame::CallAfterClose() {
    if (NativeReview_Manager* review = NativeReview_Manager::cached())
        review->CallAfterClose(starCount);
    else
        engine::Log::info("The star rating is not applied: no rating service");
}

void starforgame::lionTrigger(const char* trigger) {
    engine::Animator* lion = lionAnimator.get();
    if (lion && lion->object()->activeInHierarchy()) lion->setTrigger(trigger);
}

void starforgame::play(const Clip& clip) {
    if (clip) startCoroutine(AudioManager::Instance()->PlayClip(clip, 0));
}
