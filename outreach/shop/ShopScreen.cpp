#include "outreach/shop/ShopScreen.h"

#include <string>

#include "content/popups/DownloadPopupSteps.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/screens/StackManager.h"
#include "outreach/ShopController.h"
#include "outreach/shop/ShopConformPopup.h"
#include "outreach/shop/ShopSteps.h"
#include "parents/PanelSteps.h"
#include "parents/Setting_Panel_New.h"

namespace {

constexpr const char* kScrollPath = "_Scroll";
constexpr const char* kItemsPath = "_Scroll/Viewport/Content";
constexpr const char* kFirstScrollKey = "IsFirstTimeScroll";

engine::Object* contentOf(engine::ScrollRect* scroll) {
    return scroll ? scroll->content.get() : nullptr;
}

}  // namespace

bool ShopScreen::isSupportShareOpening(int count) {
    return count > 0 && count % 3 == 1;
}

void ShopScreen::awake() {
    if (engine::Object* scroll = object()->find(kScrollPath))
        _Scroll = engine::Ref<engine::ScrollRect>(scroll->getComponent<engine::ScrollRect>());
    bindMethod("CheckForShopShare", [this] { CheckForShopShare(); });
    bindMethod("onShopButton", [this] { onShopButton(); });
    // Every button of the list is an item; its name says which (a text, "_" and the number).
    if (engine::Object* items = object()->find(kItemsPath))
        for (engine::Object* item : items->children())
            if (auto* button = item->getComponent<engine::Button>())
                button->onClick.join([this, item] { onShopButtonClick(item); }, this);
}

void ShopScreen::onDestroy() {
    if (engine::Object* items = object()->find(kItemsPath))
        for (engine::Object* item : items->children())
            if (auto* button = item->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

// The tab's opening is counted once per page: the page is made with the panel, and its start
// step runs the first time the tab shows it.
void ShopScreen::start() {
    if (ShopController* shop = ShopController::Instance.get().get()) ShopCount = shop->ShopCount();
    if (isSupportShareOpening(ShopCount)) invoke("CheckForShopShare", kShareCheckDelay);
}

void ShopScreen::onEnable() {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs || prefs->getInt(kFirstScrollKey, 0) != 0) return;
    // The hint is offered once: the flag is set even when a closed gate skips it.
    if (engine::Status saved = prefs->setInt(kFirstScrollKey, 1); !saved)
        engine::Log::error("Shop: the scroll hint's flag was not saved");
    if (downloadpopup::gateOpen()) startCoroutine("scrollHint", scrollHint());
}

void ShopScreen::onDisable() {
    selectedObj = engine::Ref<engine::Object>();
}

engine::Co ShopScreen::scrollHint() {
    shopsteps::closeGate(kHintGate);
    if (engine::ScrollRect* scroll = _Scroll.get()) scroll->setHorizontalNormalizedPosition(1);
    co_await engine::waitForSeconds(kHintWait);
    if (engine::Object* content = contentOf(_Scroll.get()))
        engine::doAnchorPosX(*content, 0, kHintScroll);
}

void ShopScreen::CheckForShopShare() {
    if (!object()->activeInHierarchy() ||
        StackManager::Instance()->GetPeekScreenName() != Setting_Panel_New::kScreenName)
        return;
    (void)panelsteps::open(kSupportSharePopup);
}

void ShopScreen::onShopButtonClick(engine::Object* currentObj) {
    if (!downloadpopup::gateOpen() || !currentObj) return;
    // A button whose name holds no item of the shop is ignored: no feedback, nothing opens.
    const int number = shopsteps::itemNumber(currentObj->name());
    if (number == 0) {
        engine::Log::error("Shop: the pressed button names no shop item");
        return;
    }
    panelsteps::ring();
    shopsteps::closeGate(kGateDelay);
    panelsteps::panelClick();
    getNumberinClick = number;
    downloadpopup::bounce(currentObj);
    selectedObj = engine::Ref<engine::Object>(currentObj);
    invoke("onShopButton", kItemDelay);
}

void ShopScreen::onShopButton() {
    ShopController* shop = ShopController::Instance.get().get();
    engine::Object* popup = panelsteps::open(kConfirmPopup);
    auto* confirm = popup ? popup->getComponent<ShopConformPopup>() : nullptr;
    if (!confirm) return;
    confirm->UrlOpen = shop ? shop->getUrlByID(getNumberinClick - 1) : std::string();
    // The popup shows the picture of the item it asks about.
    engine::Object* picture = selectedObj.get() ? selectedObj->find("Picture") : nullptr;
    engine::Object* shown = popup->find("Panel/Picture");
    auto* from = picture ? picture->getComponent<engine::Image>() : nullptr;
    auto* to = shown ? shown->getComponent<engine::Image>() : nullptr;
    if (from && to) {
        to->sprite = from->sprite;
        to->spritePath = from->spritePath;
    }
}
