/*
 * Hosts the content of the current play mode and keeps the controls around it in step with the
 * screen being shown or hidden. StartGameMode creates the content, StartGamePlay later tells it to
 * begin, and hiding the screen destroys it. Showing and hiding share one reset, so each visit
 * begins without toast, slider flag or close control. The stack's back step reaches OnBackButton
 * through a hook set in awake.
 */
#include "shell/GamePlayUI.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/screens/InstanceClaim.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/GamePlayLinks.h"
#include "shell/GameUIController.h"

namespace {

// Both the method's bound name and the key of the pending hide, which OnBackButton also queries.
constexpr const char* kHideExitToast = "HideExitToast";
// A first back press counts for this long.
constexpr double kExitToastSeconds = 2.0;
// The next and replay buttons slide below the screen edge.
constexpr float kButtonHiddenY = -150;
constexpr double kButtonSlide = 0.2;

}  // namespace

void GamePlayUI::awake() {
    if (!claimInstance(Instance, this)) return;
    bindMethod(kHideExitToast, [this] { HideExitToast(); });
    // The hook captures nothing and looks the instance up on each press. With no instance it
    // answers true, so the back step is not held up.
    ScreenStackHooks::of(engine()).gamePlayOnBackButton = [] {
        GamePlayUI* self = Instance->get();
        return self ? self->OnBackButton() : true;
    };
}

// A duplicate being destroyed must not clear the reference to the instance in use.
void GamePlayUI::onDestroy() {
    if (Instance->get() == this) Instance = engine::Ref<GamePlayUI>();
}

void GamePlayUI::onEnable() {
    resetScreen();
}

void GamePlayUI::onDisable() {
    if (engine::Object* content = currentGameMode.get()) engine::Object::destroy(content);
    currentGameMode.reset();
    resetScreen();
}

// Hiding the toast also cancels its pending hide, and clearing IsSliderCall makes the next back
// press ask again.
void GamePlayUI::resetScreen() {
    HideExitToast();
    IsSliderCall = false;
    slideAway(replayButtonTransfrom.get());
    slideAway(nextButtonTransform.get());
    setSliderShown(false);
    if (engine::Object* close = gameplayCloseTransform.get()) close->setActive(false);
}

// The button stays active during the 0.2 s slide and is switched off at its end. The callback
// holds a Ref because the button may be destroyed before then.
void GamePlayUI::slideAway(engine::Object* button) {
    if (!button) return;
    engine::Ref<engine::Object> ref(button);
    engine::doAnchorPosY(*button, kButtonHiddenY, kButtonSlide)
        .setEase(engine::Ease::Linear)
        .onComplete([ref] {
            if (ref) ref->setActive(false);
        });
}

void GamePlayUI::setSliderShown(bool shown) {
    if (engine::Object* close = gameplayCloseTransform.get())
        if (engine::Object* slider = close->find("Slider")) slider->setActive(shown);
}

// The path is the folder plus the mode name, for example "Prefabs/GameMode/PictureMode".
// GameUIController must already exist with gameModeName set.
void GamePlayUI::StartGameMode() {
    if (engine::Object* old = currentGameMode.get()) {
        // Nothing tracks a replaced content any more; it must not play on under the new one.
        old->setName(kSwitchedName);
        engine::Object::destroy(old);
    }
    currentGameMode.reset();
    GameUIController* ui = GameUIController::Instance();
    const std::string path = kGameModeFolder + ui->gameModeName;
    // A missing template or a name already in use leaves the screen without content.
    engine::Object* made =
        StackManager::Instance()->SpawnPrefabFromResources(path, true, object(), false);
    currentGameMode = engine::Ref<engine::Object>(made);
}

// The event goes out first, so its listeners have run before the narration starts. An empty link
// is skipped.
void GamePlayUI::StartGamePlay() {
    OnGameStartEvent->raise();
    const std::string& mode = GameUIController::Instance()->gameModeName;
    if (mode == "PictureMode" || mode == "VideoMode")
        if (auto& narrate = GamePlayLinks::onPlayButtonStartSpineAnimation.get()) narrate();
}

// Moving it to the last sibling draws it over the mode's content. The slider needs its own call
// because resetScreen hides it separately.
void GamePlayUI::EnableCloseButton() {
    engine::Object* close = gameplayCloseTransform.get();
    if (!close) return;
    close->setAsLastSibling();
    close->setActive(true);
    setSliderShown(true);
}

void GamePlayUI::EnableCloseSlider() {
    setSliderShown(true);
}

void GamePlayUI::DisableCloseSlider() {
    setSliderShown(false);
}

void GamePlayUI::PictureOrVideoModeNextButton() {
    OnNextClickedEvent->raise();
}

// A press at 0 s shows the toast and answers false; one at 1.5 s answers true; one at 2.5 s finds
// the toast gone and counts as a first press again.
bool GamePlayUI::OnBackButton() {
    // Without a toast object the pending hide still marks the 2 s of a first press.
    engine::Object* toast = ExitToast.get();
    const bool toastShown = toast ? toast->activeSelf() : isInvoking(kHideExitToast);
    if (toastShown || IsSliderCall) return true;
    ShowExitToast();
    return false;
}

void GamePlayUI::ShowExitToast() {
    if (engine::Object* toast = ExitToast.get()) toast->setActive(true);
    invoke(kHideExitToast, kExitToastSeconds);
}

void GamePlayUI::HideExitToast() {
    // Keeps an old timer from cutting a later toast short: after a press at 0 s and a reset at 1
    // s, a toast shown at 1.5 s would otherwise vanish at 2 s.
    cancelInvoke(kHideExitToast);
    if (engine::Object* toast = ExitToast.get()) toast->setActive(false);
}

void GamePlayUI::onMusicChangeCalled() {
    onMusicChangeEvent->raise();
}
