#include "outreach/story/OurStoryInitialHelpPopup.h"

#include "engine/core/ComponentRegistry.h"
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

engine::Button* buttonNamed(engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void OurStoryInitialHelpPopup::awake() {
    if (engine::Button* b = buttonNamed(object(), "Panel/Window/btn_OurStory"))
        b->onClick.join([this] { onButtonClick(); }, this);
    if (engine::Button* b = buttonNamed(object(), "Panel/Window/btnClose"))
        b->onClick.join([this] { onCloseClick(); }, this);
}

void OurStoryInitialHelpPopup::onDestroy() {
    for (const char* path : {"Panel/Window/btn_OurStory", "Panel/Window/btnClose"})
        if (engine::Button* b = buttonNamed(object(), path)) b->onClick.leaveAll(this);
}

void OurStoryInitialHelpPopup::liftStoryButton(bool lifted) {
    MainScreen* menu = MainScreen::Instance->get();
    engine::Object* button = menu ? menu->WhyItsFreeButton.get() : nullptr;
    if (!button) return;
    if (auto* canvas = button->getComponent<engine::Canvas>()) {
        // Out of the menu's drawing only while lifted: at order 1 of its own the button would
        // draw over every popup that opens over the menu.
        canvas->overrideSorting = lifted;
        canvas->sortingOrder = lifted ? kLiftedOrder : kButtonOrder;
    }
    if (auto* control = button->getComponent<engine::Selectable>())
        control->setInteractable(!lifted);
}

void OurStoryInitialHelpPopup::start() {
    liftStoryButton(true);
    if (engine::Object* text = completeHelpText.get()) text->setActive(false);
}

bool OurStoryInitialHelpPopup::close() {
    if (!InputController::canInput()) return false;
    liftStoryButton(false);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    StackManager* stack = StackManager::cached();
    if (stack && stack->PeekScreen() == object()) stack->OnBackButtonPressed(true);
    return true;
}

void OurStoryInitialHelpPopup::onCloseClick() {
    (void)close();
}

void OurStoryInitialHelpPopup::onButtonClick() {
    if (!close()) return;
    if (MainScreen* menu = MainScreen::Instance->get()) menu->UpdateResolution();
}

void OurStoryInitialHelpPopup::onDisable() {
    liftStoryButton(false);
    if (MainScreen* menu = MainScreen::Instance->get()) menu->CallOtherSpineAnim();
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        if (MainScreenNavigation* navigation = MainScreenNavigation::Instance->get())
            navigation->MainMenuSelectFirstSelectable();
}

void registerOurStoryInitialHelpPopupType(engine::ComponentRegistry& registry) {
    registry.add<OurStoryInitialHelpPopup>(
        "OurStoryInitialHelpPopup", [](engine::Fields<OurStoryInitialHelpPopup>& f) {
            f.field("completeHelpText", &OurStoryInitialHelpPopup::completeHelpText);
        });
}
