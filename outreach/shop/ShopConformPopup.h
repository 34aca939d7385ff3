#pragma once

#include <string>

#include "engine/core/Component.h"

// "ShopItemBuyConformationPopup": asks before a shop item's link leaves the app. Its brand-search
// button opens the item's link, its merchandise button the merchandise store; both close the
// popup first. Nothing is bought inside the app.
class ShopConformPopup : public engine::Component {
  public:
    static constexpr double kGateDelay = 0.9;
    static constexpr double kCloseDelay = 0.2;

    // The item's store link, set by the Shop tab as it opens the popup.
    std::string UrlOpen;
    bool IsTspring = false;

    void onLinkButtonClick(engine::Object* button);
    void OnClose(engine::Object* button);

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void showURL();
};
