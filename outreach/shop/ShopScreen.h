#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

// The Shop tab's page of the settings panel: six item buttons "Item_1" to "Item_6" in a
// sideways scroll view, each opening the confirmation popup with its store link; a one-time
// scroll hint the first time the tab is shown; and, on the first opening and every third after,
// the support-share popup a second after the page first shows.
class ShopScreen : public engine::Component {
  public:
    static constexpr const char* kConfirmPopup = "ShopItemBuyConformationPopup";
    static constexpr const char* kSupportSharePopup = "WayToSupportShare";
    static constexpr double kShareCheckDelay = 1.0;
    static constexpr double kItemDelay = 0.4;
    static constexpr double kGateDelay = 0.5;
    static constexpr double kHintGate = 3.0;
    static constexpr double kHintWait = 1.5;
    static constexpr double kHintScroll = 2.0;

    engine::Ref<engine::ScrollRect> _Scroll;
    int ShopCount = 0;
    int getNumberinClick = 0;
    engine::Ref<engine::Object> selectedObj;

    void onShopButtonClick(engine::Object* currentObj);
    // The openings that bring the support-share popup: the first and every third after.
    static bool isSupportShareOpening(int count);

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void CheckForShopShare();
    void onShopButton();
    engine::Co scrollHint();
};
