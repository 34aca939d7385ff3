/*
 * Gives the shop's popups their button wiring and their way out to a store. Binding joins handlers
 * with the popup as owner, and unbinding finds the same paths again and removes that owner's
 * handlers. Leaving reads all it needs from the popup first, takes one back step, and only then
 * checks and opens the link, so every failure ends with a log line after the popup was asked to
 * close.
 */
#include "outreach/shop/ShopSteps.h"

#include <charconv>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/AppConfig.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Button.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "outreach/ShopController.h"

namespace shopsteps {

namespace {

constexpr int kItemCount = 6;
constexpr const char* kLinkButtons[] = {"Panel/Btn_ShopOnAmazon", "Panel/Btn_Merchandise"};
constexpr const char* kCloseButton = "Panel/Btn_Close";

engine::Button* buttonAt(engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void bindPopupButtons(engine::Component* popup, std::function<void(engine::Object*)> onLink,
                      std::function<void()> onClose) {
    engine::Object* root = popup->object();
    for (const char* path : kLinkButtons)
        if (engine::Button* button = buttonAt(root, path)) {
            // The handler keeps the raw object pointer, so unbindPopupButtons must run before the
            // button's object goes.
            engine::Object* o = button->object();
            button->onClick.join([onLink, o] { onLink(o); }, popup);
        }
    if (engine::Button* close = buttonAt(root, kCloseButton))
        close->onClick.join(std::move(onClose), popup);
}

void unbindPopupButtons(engine::Component* popup) {
    engine::Object* root = popup->object();
    for (const char* path : kLinkButtons)
        if (engine::Button* button = buttonAt(root, path)) button->onClick.leaveAll(popup);
    if (engine::Button* close = buttonAt(root, kCloseButton)) close->onClick.leaveAll(popup);
}

void closeGate(double seconds) {
    InputController* gate = InputController::Instance();
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        gate->DisableInputForDelayKeyBoard(seconds);
    else
        gate->DisableInputForDelay(seconds);
}

bool isMerchandiseButton(const engine::Object* button) {
    // Everything but the brand-search name counts as merchandise, a null button included.
    return !button || button->name() != kBrandSearchButton;
}

// "Item_3" has its "_" at 4, so "3" is parsed and 3 returned. "Item_7" parses but lies above
// kItemCount and gives 0, as do "Item_" with no digits and "Item_3b", where parsing stops before
// the end.
int itemNumber(const std::string& buttonName) {
    const std::size_t at = buttonName.find('_');
    if (at == std::string::npos) return 0;
    const std::string_view digits = std::string_view(buttonName).substr(at + 1);
    int n = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (err != std::errc() || end != digits.data() + digits.size()) return 0;
    return n >= 1 && n <= kItemCount ? n : 0;
}

void leaveForStore(const engine::Component& from, bool merchandise, const std::string& itemLink) {
    // Taken before the back step: the popup asking may be gone once it has closed.
    engine::Engine& e = from.engine();
    const auto* config = e.service<engine::AppConfig>();
    const std::string link =
        merchandise ? (config ? config->get(ShopController::kMerchandiseSetting) : std::string())
                    : itemLink;
    // Log lines below name the link by this purpose and leave the address itself out.
    const char* purpose = merchandise ? kMerchandisePurpose : kBrandSearchPurpose;
    StackManager::Instance()->OnBackButtonPressed(true);
    // The shop's links are settings: only a web page is opened, never a store app or a file.
    if (link.rfind("https://", 0) != 0) {
        engine::Log::error(std::string("Shop: the ") + purpose + " is not an https link");
        return;
    }
    auto* links = e.service<engine::LinkOpener>();
    if (!links) {
        engine::Log::error(std::string("No link opener: the ") + purpose + " is not opened");
        return;
    }
    if (engine::Status opened = links->open(link, purpose); !opened)
        engine::Log::error(std::string("Shop: the ") + purpose + " was not opened");
}

}  // namespace shopsteps
