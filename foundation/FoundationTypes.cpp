/*
 * Binds component classes to the names that templates use, and hands the settings registration on
 * to the encryptor. Screen, input, transition and profile components are added directly, some with
 * a lambda that ties template field names to members. Localization, device, audio, effect and
 * keyboard types come from their own register functions, which are given the same registry.
 */
#include "foundation/FoundationTypes.h"

#include "foundation/audio/AudioTypes.h"
#include "foundation/device/DeviceTypes.h"
#include "foundation/effects/EffectTypes.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardTypes.h"
#include "foundation/localization/LocalizationTypes.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/Slerp.h"
#include "foundation/screens/StackManager.h"
#include "foundation/screens/WindowTransition.h"
#include "foundation/storage/DataEncryptor.h"

void registerFoundationTypes(engine::ComponentRegistry& registry) {
    // Screen stack, input gate, press animation and window transitions.
    registry.add<StackManager>("StackManager", [](engine::Fields<StackManager>& f) {
        // The quoted name is what a template writes and the member pointer is where its value
        // lands. Renaming a member is therefore harmless to templates, while changing the string
        // breaks those that use it.
        f.field("prespawedScreens", &StackManager::prespawedScreenObjects)
            .field("isScreen", &StackManager::prespawedScreenIsScreen)
            .field("CharacterIntro", &StackManager::CharacterIntro);
    });
    registry.add<InputController>("InputController");
    registry.add<CommonAnimationController>("CommonAnimationController");
    registry.add<WindowTransition>("WindowTransition", [](engine::Fields<WindowTransition>& f) {
        f.field("WindowContent", &WindowTransition::WindowContent)
            .field("imgBlackBG", &WindowTransition::imgBlackBG)
            .field("doAnimateOnSpawn", &WindowTransition::doAnimateOnSpawn)
            .field("doAnimateOnDespawn", &WindowTransition::doAnimateOnDespawn)
            .field("doShowOpacityOnSpawn", &WindowTransition::doShowOpacityOnSpawn)
            .field("doShowOpacityOnDespawn", &WindowTransition::doShowOpacityOnDespawn)
            .field("RemoveOnDespawn", &WindowTransition::RemoveOnDespawn);
    });
    registry.add<Slerp>(
        "Slerp", [](engine::Fields<Slerp>& f) { f.field("timeToTravel", &Slerp::timeToTravel); });
    // Child profiles.
    registry.add<MultiUserController>("MultiUserController");
    // Localization, and screen fitting, orientation and safe area.
    registerLocalizationTypes(registry);
    registerDeviceTypes(registry);
    // Sound and music; vibration, WebP pictures and pooled effects.
    registerAudioTypes(registry);
    registerEffectTypes(registry);
    // Keyboard mode, the highlight frame and keyboard navigation.
    registerKeyboardTypes(registry);
}

// Takes the config and not the registry, and neither function calls the other, so the caller has
// to run both.
void registerFoundationSettings(engine::AppConfig& config) {
    // The encryptor supplies its own key, so neither the key nor its setting name is spelled out
    // here.
    DataEncryptor::registerDefaultKey(config);
}
