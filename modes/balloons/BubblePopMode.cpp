/*
 * Connects the chooser's buttons and turns a tap into a delayed start of one game. A game button
 * records the mode name, starts the transition and blocks input; 0.8 s later StartGame leaves the
 * chooser and spawns the "GamePlay" screen. The pending flag guards the time between. Button
 * handlers are registered under this object as owner so that they can be removed together when it
 * is destroyed.
 */
#include "modes/balloons/BubblePopMode.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"

namespace {
constexpr double kCloseGate = 0.5;
constexpr double kKeyboardGate = 0.5;
constexpr double kStartGate = 2.5;
constexpr int kBalloonBackground = 2;
}  // namespace

void BubblePopMode::awake() {
    bindMethod(kStartGame, [this] { StartGame(); });
    // Buttons are found by child name, so these strings must match the template. A name that is
    // not found, or has no Button, is skipped and the remaining buttons still work.
    const std::pair<const char*, void (BubblePopMode::*)()> kButtons[] = {
        {"RegularBalloonMode", &BubblePopMode::OnRegulerBalloonModeClicked},
        {"AnimalBalloonMode", &BubblePopMode::OnAnimalBalloonModeClicked},
        {"SmileyBalloonMode", &BubblePopMode::OnSmileyBalloonModeClicked},
        {"FruitMode", &BubblePopMode::OnFruitModeClicked},
        {"Btn_Close", &BubblePopMode::OnCloseBtnClicked},
    };
    for (const auto& [name, handler] : kButtons) {
        engine::Object* o = object()->find(name);
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The handler captures `this` directly, so it must not outlive the chooser; passing `this`
        // as owner lets onDestroy remove it.
        button->onClick.join([this, h = handler] { (this->*h)(); }, this);
        bound_.emplace_back(o);
    }
}

void BubblePopMode::onDestroy() {
    // A button may be destroyed before the chooser, hence the Refs and the check on each one.
    for (const auto& ref : bound_)
        if (engine::Object* o = ref.get())
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

bool BubblePopMode::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    // The hook may be unset, which counts as no keyboard navigation.
    return keyboard && keyboard();
}

void BubblePopMode::OnCloseBtnClicked() {
    // The gate is tested first and closed for 0.5 s at the end, so a quick second tap does not go
    // back twice.
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StackManager::Instance()->OnBackButtonPressed(false);
    InputController::Instance()->DisableInputForDelay(kCloseGate);
}

void BubblePopMode::OnRegulerBalloonModeClicked() {
    chooseGame("RegularBalloonMainPanel", true);
}
void BubblePopMode::OnAnimalBalloonModeClicked() {
    chooseGame("AnimalBalloonMainPanel", false);
}
void BubblePopMode::OnSmileyBalloonModeClicked() {
    chooseGame("SmileyBalloonMainPanel", false);
}
void BubblePopMode::OnFruitModeClicked() {
    chooseGame("FruitBalloonMainPanel", false);
}

void BubblePopMode::chooseGame(const char* modeName, bool clearsSelection) {
    // A second tap while the book is closing would start a second game over the first.
    if (pendingStart_) return;
    // On keyboard devices the regular button clears the chooser's selection and frame; the
    // other buttons close the gate briefly instead.
    if (isKeyBoardNavigation()) {
        if (!clearsSelection) {
            InputController::Instance()->DisableInputForDelayKeyBoard(kKeyboardGate);
        } else if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>()) {
            navigation->DeselectSelectable();
        }
    }
    // Stored before the delay starts, so the name is in place when the "GamePlay" screen is
    // spawned.
    GameUIController::Instance()->gameModeName = modeName;
    SpawnBalloonModeGameplay();
}

void BubblePopMode::SpawnBalloonModeGameplay() {
    // The flag stays set from here on, so this chooser ignores later game taps even after the
    // delay has run out.
    pendingStart_ = true;
    GameUIController::Instance()->ShowBalloonAnimation(true);
    // The 2.5 s block outlasts the 0.8 s start delay by 1.7 s, so it also covers the first moments
    // of the new screen.
    InputController::Instance()->DisableInputForDelay(kStartGate);
    invoke(kStartGame, kStartDelay);
}

void BubblePopMode::StartGame() {
    StackManager* stack = StackManager::Instance();
    // The back press comes before the spawn, so it acts on the stack while "GamePlay" is not yet
    // on it. The background number is likewise set before the screen is created.
    stack->OnBackButtonPressed(true);
    GameUIController::Instance()->GamePlayBG = kBalloonBackground;
    stack->SpawnUIScreen("GamePlay");
}
