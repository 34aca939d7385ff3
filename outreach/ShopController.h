#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The shop service: reads the device's country once at start, decides whether the shop exists
// here and whether the in-app review may be used, counts the shop's own launches and tells the
// main menu on which launches to advertise the shop. Nothing is bought inside the app.
class ShopController : public engine::Component {
  public:
    struct shopData {
        int id = 0;
        std::string url;
    };

    static inline engine::ClassWide<engine::Ref<ShopController>> Instance;
    // Until the start step runs: shop off, review country on.
    static inline engine::ClassWide<bool> IsValidCountryForShop{false};
    static inline engine::ClassWide<bool> IsValidCountryForNativeReview{true};

    std::vector<shopData> lstShopData;
    std::vector<int> lstWayToSupport{3, 5, 11, 21, 31, 41, 51};
    int CurrentAppLaunchForShop = 0;
    int ShopOpenCount = 0;
    bool IsAlreadyShow = false;

    static constexpr const char* kBrandSearchSetting = "shopBrandSearchUrl";
    static constexpr const char* kMerchandiseSetting = "shopMerchandiseUrl";

    // One more Shop tab opening, counted for good; the new count.
    int ShopCount();
    // The link of item `id` (0-based); empty outside the list.
    std::string getUrlByID(int id) const;
    bool IsShowWayToSupportUS() const;

    // The shop's flags for a country code and keyboard mode.
    static bool shopCountry(const std::string& code, bool keyboardDevice);
    static bool reviewCountry(const std::string& code);

  protected:
    void awake() override;
    void start() override;
};
