#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
class Object;
}  // namespace engine

// The steps the shop's tab and popups share: the input gate in its keyboard-mode variant, the
// link buttons told apart by name, and leaving for a store.
namespace shopsteps {

// The link button that opens the item's brand-search page; any other opens the merchandise store.
constexpr const char* kBrandSearchButton = "Btn_ShopOnAmazon";
// What the link opener traces for each store.
constexpr const char* kBrandSearchPurpose = "shop brand search";
constexpr const char* kMerchandisePurpose = "shop merchandise";

// Joins the link buttons "Panel/Btn_ShopOnAmazon" and "Panel/Btn_Merchandise" of a shop popup
// to `onLink` (with the pressed button) and its "Panel/Btn_Close" to `onClose`; a missing
// button is skipped. Unbind when the popup goes.
void bindPopupButtons(engine::Component* popup, std::function<void(engine::Object*)> onLink,
                      std::function<void()> onClose);
void unbindPopupButtons(engine::Component* popup);
// Closes the input gate for `seconds`, with the keyboard-mode variant on keyboard devices.
void closeGate(double seconds);
// The pressed link button is the merchandise store's.
bool isMerchandiseButton(const engine::Object* button);
// The item number after "_" in an item button's name ("Item_3" -> 3); 0 when the name holds no
// item of the shop (no "_", no number, or a number outside 1 to 6).
int itemNumber(const std::string& buttonName);
// Closes the popup on top (one back step past the input gate), then opens the merchandise
// store when `merchandise`, else `itemLink`, with the system. A link that does not open is
// logged; the popup is closed either way.
void leaveForStore(const engine::Component& from, bool merchandise, const std::string& itemLink);

}  // namespace shopsteps
