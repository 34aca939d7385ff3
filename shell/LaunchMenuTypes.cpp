/*
 * Makes the components of the launch stage, the quit popup, the main menu and the parental gate
 * known to the registry under the names that templates and stages use. For a type with settings, a
 * callback ties markup names to members: field binds a member directly, while custom hands the raw
 * text to a function that sets the member itself. The strings are the contract with the markup, so
 * renaming one means changing the templates that use it, whereas a C++ member can be renamed
 * freely.
 */
#include "shell/LaunchMenuTypes.h"

#include "engine/anim/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/audio/SoundClip.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenNavigation.h"
#include "shell/MainScreenUserPopup.h"
#include "shell/ParentSectionScript.h"
#include "shell/QuitGamePopup.h"

void registerLaunchMenuTypes(engine::ComponentRegistry& registry) {
    // The engine's video player, so that a stage carries its own with the image it draws in:
    // <VideoPlayer playOnAwake="false" targetTexture="Canvas/Screen"/>.
    registry.add<engine::VideoPlayer>("VideoPlayer", [](engine::Fields<engine::VideoPlayer>& f) {
        // LoadingScreen turns playOnAwake off only on a player it adds itself. A player declared
        // in the stage keeps the value given here, so the launch stage has to set it to false if
        // the clip is to be chosen first.
        f.field("playOnAwake", &engine::VideoPlayer::playOnAwake)
            .field("targetTexture", &engine::VideoPlayer::targetTexture);
    });
    registry.add<LoadingScreen>("LoadingScreen", [](engine::Fields<LoadingScreen>& f) {
        // The video and picture lists are read with the same index, 0 or 1, so both need two
        // entries in matching order. PercentageFill has to sit inside the bar object, because
        // LoadingScreen shows and moves the fill's parent.
        f.field("thisVideoplayer", &LoadingScreen::thisVideoplayer)
            .field("txtPercentage", &LoadingScreen::txtPercentage)
            .field("PercentageFill", &LoadingScreen::PercentageFill)
            .field("lstCurrentDisplayVideo", &LoadingScreen::lstCurrentDisplayVideo)
            .field("imgVideoScreen", &LoadingScreen::imgVideoScreen)
            .field("lstCurrentDisplayPicture", &LoadingScreen::lstCurrentDisplayPicture);
    });
    registry.add<QuitGamePopup>("QuitGamePopup", [](engine::Fields<QuitGamePopup>& f) {
        f.field("yesButton", &QuitGamePopup::yesButton).field("noButton", &QuitGamePopup::noButton);
    });
    registry.add<ParentSectionScript>(
        "ParentSectionScript", [](engine::Fields<ParentSectionScript>& f) {
            f.field("RandomPassword", &ParentSectionScript::RandomPassword)
                .field("DisplayPassword", &ParentSectionScript::DisplayPassword)
                .field("btn_DeleteEnterDigit", &ParentSectionScript::btn_DeleteEnterDigit)
                .field("closeButton", &ParentSectionScript::closeButton)
                .field("txtCurrentOpenScreen", &ParentSectionScript::txtCurrentOpenScreen);
        });
    registry.add<MainScreenUserPopup>(
        "MainScreenUserPopup", [](engine::Fields<MainScreenUserPopup>& f) {
            f.field("DropDownBtn", &MainScreenUserPopup::DropDownBtn)
                .field("Img_BlackBG", &MainScreenUserPopup::Img_BlackBG);
        });
    // Registered by name alone, so markup can attach it but has no fields to set on it.
    registry.add<MainScreenUserPopupClick>("MainScreenUserPopupClick");
    registry.add<MainScreenNavigation>(
        "MainScreenNavigation", [](engine::Fields<MainScreenNavigation>& f) {
            // The markup names here leave out the "Paths" ending of the members, which hold paths
            // rather than the selectables themselves.
            f.field("explicitSelectables", &MainScreenNavigation::explicitSelectablePaths)
                .field("defaultSelectables", &MainScreenNavigation::defaultSelectablePaths)
                .field("isListLoaded", &MainScreenNavigation::isListLoaded);
        });
    registry.add<MainScreen>("MainScreen", [](engine::Fields<MainScreen>& f) {
        f.field("buttonSettings", &MainScreen::buttonSettings)
            .field("WhyItsFreeButton", &MainScreen::WhyItsFreeButton)
            .field("WhyItsFreeBadge", &MainScreen::WhyItsFreeBadge)
            .field("MoreAppButton", &MainScreen::MoreAppButton)
            .field("MoreAppBadge", &MainScreen::MoreAppBadge)
            .field("UserNameLogo", &MainScreen::UserNameLogo)
            .field("userNameBlackBg", &MainScreen::userNameBlackBg)
            .field("SettingScreenHandClick", &MainScreen::SettingScreenHandClick)
            .field("userChangePopup", &MainScreen::userChangePopup)
            .field("gameplayModes", &MainScreen::gameplayModes)
            .field("Title_Logo", &MainScreen::Title_Logo)
            .field("audioSource", &MainScreen::audioSource)
            .custom("Sound_LogoIntro",
                    [](MainScreen& m, std::string_view v) {
                        // A sound is given as text, so SoundClip::assign turns it into the
                        // member's value, and its result is passed back to the registry.
                        return SoundClip::assign(m.Sound_LogoIntro, v);
                    })
            .custom("modeButtonSound", [](MainScreen& m, std::string_view v) {
                return SoundClip::assign(m.modeButtonSound, v);
            });
    });
}
