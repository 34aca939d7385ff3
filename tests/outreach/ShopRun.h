#pragma once

#include <memory>
#include <string>

#include "engine/services/AppConfig.h"
#include "engine/services/FakeInstalledApps.h"
#include "engine/services/FakeShareSheet.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/input/InputController.h"
#include "outreach/ShopController.h"
#include "tests/parents/PanelRun.h"

namespace shoptest {

constexpr const char* kBrandLink = "https://shop.invalid/brand-search";
constexpr const char* kMerchLink = "https://merch.invalid/store";

// The shipped main stage in a shop country with fake outside services, the shop's links set to
// known values, and the settings panel opened by the gate.
struct ShopRun : paneltest::PanelRun {
    std::shared_ptr<engine::FakeShareSheet> sheet = std::make_shared<engine::FakeShareSheet>();
    std::shared_ptr<engine::FakeInstalledApps> apps = std::make_shared<engine::FakeInstalledApps>();

    explicit ShopRun(int earlierShopOpenings = 1, const char* brandLink = kBrandLink) {
        e.services().set<engine::ShareSheet>(sheet);
        e.services().set<engine::InstalledApps>(apps);
        store.config->set(ShopController::kBrandSearchSetting, brandLink);
        store.config->set(ShopController::kMerchandiseSetting, kMerchLink);
        // Past the one-time scroll hint unless a test asks for it.
        EXPECT_TRUE(store.prefs->setInt("IsFirstTimeScroll", 1));
        EXPECT_TRUE(store.prefs->setInt("ShopOpenCount", earlierShopOpenings));
        boot();
    }
    // The panel on the Shop tab, past its opening's 0.5 s input gate.
    void openShop() {
        open(Setting_Panel_New::ScreenList::Shop);
        run(0.6);
    }
    // The top popup, dropped in and ready for taps.
    void settle() { run(0.5); }
    void closeGate(double seconds) { InputController::Instance()->DisableInputForDelay(seconds); }
    // Exactly this link was opened, traced by its purpose; none: no link at all.
    void expectLink(const char* link, const char* purpose) {
        if (!link) {
            EXPECT_TRUE(links->opened.empty());
            return;
        }
        ASSERT_EQ(links->opened.size(), 1u);
        EXPECT_EQ(links->opened[0], link);
        EXPECT_TRUE(saw(std::string("outside: link: ") + purpose));
    }
    engine::ScrollRect* scroll() {
        engine::Object* o = at("Main_Shop/_Scroll");
        return o ? o->getComponent<engine::ScrollRect>() : nullptr;
    }
};

}  // namespace shoptest
