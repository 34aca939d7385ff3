/*
 * Runs the life of a hint over the main menu. The start step lifts the pointed button and blocks
 * its taps; both hint buttons then go through close(), which puts the button back and takes the
 * hint off the screen stack. onDisable puts the button back too, so a hint hidden by another route
 * also restores the menu.
 */
#include "outreach/MenuButtonHint.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenNavigation.h"

namespace {

constexpr int kLiftedOrder = 5;
constexpr int kButtonOrder = 1;

engine::Button* buttonOf(const engine::Ref<engine::Object>& o) {
    return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void MenuButtonHint::awake() {
    downloadpopup::bindClick(buttonOf(closeButton), this, [this] { onCloseClick(); });
    downloadpopup::bindClick(buttonOf(mainButton), this, [this] { onButtonClick(); });
}

void MenuButtonHint::onDestroy() {
    downloadpopup::unbindClick(buttonOf(closeButton), this);
    downloadpopup::unbindClick(buttonOf(mainButton), this);
}

void MenuButtonHint::start() {
    liftButton(true);
    if (engine::Object* text = completeHelpText.get()) text->setActive(false);
}

// Writes fixed values instead of saved ones, so undoing the lift twice, in close() and again in
// onDisable, ends in the same state.
void MenuButtonHint::liftButton(bool lifted) {
    engine::Object* button = menuButton();
    if (!button) return;
    if (auto* canvas = button->getComponent<engine::Canvas>()) {
        // Lifted out of the menu's drawing only while the hint is up: at an order of its own
        // the button would draw over every popup that opens over the menu later.
        canvas->overrideSorting = lifted;
        canvas->sortingOrder = lifted ? kLiftedOrder : kButtonOrder;
    }
    if (auto* control = button->getComponent<engine::Selectable>())
        control->setInteractable(!lifted);
}

void MenuButtonHint::onDisable() {
    // The button must be interactable again before keyboard navigation below picks the menu's
    // first selectable.
    liftButton(false);
    if (MainScreen* menu = MainScreen::Instance->get()) menu->CallOtherSpineAnim();
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        if (MainScreenNavigation* navigation = MainScreenNavigation::Instance->get())
            navigation->MainMenuSelectFirstSelectable();
}

bool MenuButtonHint::close() {
    if (!InputController::canInput()) return false;
    liftButton(false);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    // Ignoring the gate: the hint's own tap may just have closed it.
    StackManager* stack = StackManager::cached();
    // The back step acts on the top screen, so it is made only when that is this hint; otherwise
    // it would close another one. The result is true either way, and the main button still leads
    // on.
    if (stack && stack->PeekScreen() == object()) stack->OnBackButtonPressed(true);
    return true;
}

void MenuButtonHint::onCloseClick() {
    (void)close();
}

void MenuButtonHint::onButtonClick() {
    // Tested here as well as in close(), because the text would otherwise appear while the gate is
    // closed and the hint stays.
    if (!InputController::canInput()) return;
    if (showsCompleteText_)
        if (engine::Object* text = completeHelpText.get()) text->setActive(true);
    if (close()) followMainButton();
}
