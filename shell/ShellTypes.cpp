/*
 * Teaches the component registry to build the shell's components from templates and stages. Each
 * type is added under the element name used in the data, with a callback that ties attribute names
 * to members. Three groups are left to their own register functions; the game-UI and gameplay
 * types are listed here. All of this has to run before a stage or template that uses these names
 * is loaded. Setting defaults take a separate path, into the app config.
 */
#include "shell/ShellTypes.h"

#include "engine/anim/Animator.h"
#include "engine/services/DesktopWebForm.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/audio/SoundClip.h"
#include "shell/Book_Animation.h"
#include "shell/CharacterIntroController.h"
#include "shell/GamePlayBackground.h"
#include "shell/GamePlayClose.h"
#include "shell/GamePlayCloseSliderEvents.h"
#include "shell/GamePlayClose_ModeWise.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"
#include "shell/IntialHelpController.h"
#include "shell/LaunchMenuTypes.h"
#include "shell/PlaceholderMode.h"

void registerShellTypes(engine::ComponentRegistry& registry) {
    // Launch stage, quit popup, main menu and the parental gate.
    registerLaunchMenuTypes(registry);
    // The first-run help: the launch counter, the decision and the help pages.
    registerInitialHelpTypes(registry);
    // The main menu's character walk-ons: the controller, the lion and the rabbit.
    registerCharacterIntroTypes(registry);
    // Game-UI state and the book transition.
    registry.add<GameUIController>("GameUIController", [](engine::Fields<GameUIController>& f) {
        // The string is the attribute name in the data and the member pointer says where its value
        // goes. A member can be renamed without touching the templates, but a changed string no
        // longer matches them.
        f.field("UICanvas", &GameUIController::UICanvas)
            .field("ToastMessage", &GameUIController::ToastMessage)
            .field("LoadingBookAnimation", &GameUIController::LoadingBookAnimation)
            .field("isAPKforSoundTesting", &GameUIController::isAPKforSoundTesting)
            .field("gameModeName", &GameUIController::gameModeName)
            .field("GamePlayBG", &GameUIController::GamePlayBG);
    });
    registry.add<Book_Animation>("Book_Animation", [](engine::Fields<Book_Animation>& f) {
        f.field("balloonAnimator", &Book_Animation::balloonAnimator)
            .custom("clip_close",
                    [](Book_Animation& b, std::string_view v) {
                        // Sound clips use custom instead of field: SoundClip::assign gets the
                        // member and the raw attribute text, and its result goes back to the
                        // registry as the outcome of reading the attribute.
                        return SoundClip::assign(b.clip_close, v);
                    })
            .custom("clip_Open",
                    [](Book_Animation& b, std::string_view v) {
                        return SoundClip::assign(b.clip_Open, v);
                    })
            .field("bookCanvas", &Book_Animation::bookCanvas)
            .field("touchBlocker", &Book_Animation::touchBlocker)
            .field("pages", &Book_Animation::pages);
    });
    // The gameplay shell.
    registry.add<PlaceholderMode>("PlaceholderMode");
    registry.add<GamePlayUI>("GamePlayUI", [](engine::Fields<GamePlayUI>& f) {
        // Attributes are matched by their text, so the data has to spell replayButtonTransfrom
        // exactly as it is written here.
        f.field("ExitToast", &GamePlayUI::ExitToast)
            .field("gameplayCloseTransform", &GamePlayUI::gameplayCloseTransform)
            .field("nextButtonTransform", &GamePlayUI::nextButtonTransform)
            .field("replayButtonTransfrom", &GamePlayUI::replayButtonTransfrom);
    });
    // Added without a callback, so no attributes are declared for it; a template can only place it
    // on an object.
    registry.add<GamePlayBackground>("GamePlayBackground");
    registry.add<GamePlayClose>("GamePlayClose", [](engine::Fields<GamePlayClose>& f) {
        f.field("slidermenu", &GamePlayClose::slidermenu)
            .field("right_CloseImage", &GamePlayClose::right_CloseImage)
            .field("left_CloseImage", &GamePlayClose::left_CloseImage)
            .field("FireMode_Close", &GamePlayClose::FireMode_Close)
            .field("OtherMode_Close", &GamePlayClose::OtherMode_Close)
            .field("isClose", &GamePlayClose::isClose);
    });
    registry.add<GamePlayCloseSliderEvents>(
        "GamePlayCloseSliderEvents", [](engine::Fields<GamePlayCloseSliderEvents>& f) {
            f.field("target", &GamePlayCloseSliderEvents::target);
        });
    registry.add<GamePlayClose_ModeWise>(
        "GamePlayClose_ModeWise", [](engine::Fields<GamePlayClose_ModeWise>& f) {
            f.field("thisRectTransform", &GamePlayClose_ModeWise::thisRectTransform);
        });
}

void registerShellSettings(engine::AppConfig& config) {
    // Only forwards, so the keys and their values are kept with DesktopWebForm. A default for
    // another shell setting has to be registered here as well.
    engine::DesktopWebForm::registerDefaults(config);
}
