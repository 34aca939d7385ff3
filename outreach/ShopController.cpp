/*
 * Decides from the device's country and keyboard mode whether the shop is offered, and keeps two
 * persistent counters. The awake step publishes the instance; the start step then fills the item
 * list, sets the two class-wide flags and counts the launch. IsShowWayToSupportUS relies on that
 * count, so it has a meaningful answer only after start.
 */
#include "outreach/ShopController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DeviceProfile.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/InstanceClaim.h"

namespace {

constexpr int kItemCount = 6;
constexpr const char* kLaunchCounter = "CurrentLaunchCountForShop";
constexpr const char* kOpenCounter = "ShopOpenCount";

// Returns the raised value even when saving fails, so this run goes on with the new number while
// the next one may count from the old. Without preferences it returns 0, which is not among the
// default launches in lstWayToSupport.
int bumpCounter(engine::Preferences* prefs, const char* key) {
    if (!prefs) return 0;
    const int value = prefs->getInt(key, 0) + 1;
    if (auto saved = prefs->setInt(key, value); !saved)
        engine::Log::error(std::string("The shop counter ") + key +
                           " was not saved: " + saved.error().message);
    return value;
}

}  // namespace

bool ShopController::shopCountry(const std::string& code, bool keyboardDevice) {
    return !keyboardDevice && (code == "US" || code == "GB");
}

// Upper-casing first makes "in" and "IN" equal. An empty code differs from "IN" and gives true.
// The unsigned char parameter matters because toupper is undefined for negative values.
bool ShopController::reviewCountry(const std::string& code) {
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper != "IN";
}

void ShopController::awake() {
    claimInstance(Instance, this);
}

void ShopController::start() {
    const auto* config = engine().service<engine::AppConfig>();
    const std::string link = config ? config->get(kBrandSearchSetting) : std::string();
    lstShopData.clear();
    // Ids run from 1 to 6 and share one link, while getUrlByID takes a position from 0: position 0
    // holds id 1, and position 6 is outside the list.
    for (int id = 1; id <= kItemCount; ++id) lstShopData.push_back({id, link});

    // No country (a device that cannot tell) is unknown: shop off, review country on.
    const auto* device = engine().service<engine::DeviceProfile>();
    const std::string code = device ? device->countryCode() : std::string();
    IsValidCountryForShop =
        shopCountry(code, KeyboardNavigationController::isKeyBoardNavigation.get());
    IsValidCountryForNativeReview = reviewCountry(code);
    engine::Log::info("Country=" + code);
    CurrentAppLaunchForShop = bumpCounter(engine().service<engine::Preferences>(), kLaunchCounter);
}

// Not a plain getter: each call raises the stored count, so call it once per opening.
int ShopController::ShopCount() {
    ShopOpenCount = bumpCounter(engine().service<engine::Preferences>(), kOpenCounter);
    return ShopOpenCount;
}

std::string ShopController::getUrlByID(int id) const {
    if (id < 0 || id >= static_cast<int>(lstShopData.size())) return {};
    return lstShopData[static_cast<std::size_t>(id)].url;
}

// With the default list, launch 5 gives true and launch 4 gives false; IsAlreadyShow overrides
// both.
bool ShopController::IsShowWayToSupportUS() const {
    return !IsAlreadyShow && std::find(lstWayToSupport.begin(), lstWayToSupport.end(),
                                       CurrentAppLaunchForShop) != lstWayToSupport.end();
}
