#include "outreach/MenuButtonHint.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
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
    liftButton(false);
    if (MainScreen* menu = MainScreen::Instance->get()) menu->CallOtherSpineAnim();
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        if (MainScreenNavigation* navigation = MainScreenNavigation::Instance->get())
            navigation->MainMenuSelectFirstSelectable();
}

void MenuButtonHint::close() {
    liftButton(false);
    downloadpopup::click();
    // The hint is the top screen; its own tap may just have closed the input gate.
    downloadpopup::backStep(true);
}

void MenuButtonHint::onCloseClick() {
    if (!downloadpopup::gateOpen()) return;
    close();
}

void MenuButtonHint::onButtonClick() {
    if (!downloadpopup::gateOpen()) return;
    if (engine::Object* text = completeHelpText.get()) text->setActive(true);
    close();
    openParentSection();
}
