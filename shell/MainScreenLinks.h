#pragma once

#include <functional>

#include "engine/core/ClassWide.h"
#include "engine/core/OwnedHook.h"

namespace engine {
class Object;
}

// What the main menu calls in pieces that are built after it: the first-run help and the
// character walk-ons of the shell, the shop service of the outreach features and the rhyme list
// of the music room. Each provider sets its entry when its types are registered; an entry left
// empty gives the stated answer.
struct MainScreenLinks {
    // IntialHelpController.CheckForHelp(): the first-run help decision. Empty: there is no help
    // to show, so the menu carries on as when the help is done (CallOtherSpineAnim).
    static inline engine::ClassWide<std::function<void()>> CheckForHelp;
    // CharacterIntroController.Instance->StartAnimationFromMainScreen() and
    // StopAnimationFromMainScreen(): the walk-on schedule. Empty: no walk-ons.
    static inline engine::ClassWide<std::function<void()>> StartAnimationFromMainScreen;
    static inline engine::ClassWide<std::function<void()>> StopAnimationFromMainScreen;
    // True when the shop's instance exists, ShopController.IsValidCountryForShop is true and
    // ShopController.IsShowWayToSupportUS() answers true. Empty: false (no shop).
    static inline engine::ClassWide<std::function<bool()>> isShowWayToSupportUs;
    // ShopController.Instance->IsAlreadyShow = true. Empty: nothing.
    static inline engine::ClassWide<std::function<void()>> setShopAlreadyShow;
    // Sets SelectRhymes.isDisableDeleteButton on the list just opened (its screen object).
    // Empty: nothing.
    static inline engine::ClassWide<std::function<void(engine::Object* selectRhymes)>>
        disableSelectRhymesDelete;
    // The story screen just opened over another screen (the first-run help pages): its
    // WhyItsfreeBannerScript.isCalledFromOther = true, so closing it leaves the menu's
    // walk-ons alone. Unset: nothing.
    static inline engine::OwnedHook<void(engine::Object* storyScreen)> setStoryCalledFromOther{
        "setStoryCalledFromOther"};
};
