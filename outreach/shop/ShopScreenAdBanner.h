#pragma once

#include <string>

#include "engine/core/Component.h"

// "ShopScreenBanner1" and "ShopScreenBanner2": the shop's banners, which the settings panel's
// home tab shows now and then. The brand-search button opens the first item's link, the
// merchandise button the merchandise store; both close the banner first.
class ShopScreenAdBanner : public engine::Component {
  public:
    static constexpr double kGateDelay = 0.5;
    static constexpr double kLinkDelay = 0.2;
    static constexpr double kCloseDelay = 0.5;

    std::string UrlOpen;
    bool IsTspring = false;

    void OnShopBtnClicked(engine::Object* button);
    void OnCloseBtnClicked();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void showURL();
};
