/*
 * Follows the screen stack's event from start until destruction and repaints its images in one of
 * two colours, chosen by looking the screen name up in a fixed list. It stays joined while
 * disabled, unlike components that join in onEnable.
 */
#include "foundation/device/HighlightColorChange.h"

#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/screens/StackManager.h"

namespace {

// The size is part of the type: a new name needs a higher count. A count that is too high adds
// empty entries, which would match an empty screen name.
constexpr std::array<std::string_view, 17> kSettingScreens = {
    "Setting_Panel",
    "VisibleMode",
    "ShopScreenBanner1",
    "ShopScreenBanner2",
    "MoreAppsInitialHelpPopup",
    "ParentSectionPopUp",
    "ShopItemBuyConformationPopup",
    "OurStoryInitialHelpPopup",
    "WayToSupportShare",
    "Select Category",
    "AddUserDetails",
    "AddEditUser",
    "DeleteUserFromGame",
    "EditUserDetails",
    "changeLanguageInitialHelpPopup",
    "ReportTranslationerror",
    "Customize Category",
};

}  // namespace

bool HighlightColorChange::isSettingScreen(const std::string& screenName) {
    // Whole names are compared, so "AddEditUser(Clone)" is not found and takes the default colour.
    for (std::string_view name : kSettingScreens)
        if (name == screenName) return true;
    return false;
}

void HighlightColorChange::start() {
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& name) { onScreenChanged(name); }, this);
}

void HighlightColorChange::onDestroy() {
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
}

void HighlightColorChange::onScreenChanged(const std::string& screenName) {
    const engine::Color color = isSettingScreen(screenName) ? SettingColor : defaultColor;
    if (auto* image = object()->getComponent<engine::Image>()) image->color = color;
    if (engine::Object* glow = object()->find("glow"))
        if (auto* image = glow->getComponent<engine::Image>()) image->color = color;
}
