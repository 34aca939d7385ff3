#pragma once

#include <functional>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/OwnedHook.h"

namespace engine {
class Object;
}

// What the parents' area asks of the outreach features (the shop, the rating flow, the story
// video and screens, sharing and the maker's other apps), which come later. The outreach
// library sets its entries when its types are registered; an entry left empty gives the stated
// fallback, so the parents' area runs without them.
struct ParentsLinks {
    // The shop is offered (a shop service in a shop country, never on keyboard devices); empty:
    // no shop.
    static inline engine::ClassWide<std::function<bool()>> isShopOffered;
    // NativeReview_Manager::DisplayReviewConditions(): shows a pending in-app review and answers
    // true; empty: false.
    static inline engine::ClassWide<std::function<bool()>> displayReviewConditions;
    // OurStoryDownloadController::isVideoDownloadAtPath(); unset: no story file. Owned by the
    // outreach library (`set("outreach", ...)`).
    static inline engine::OwnedHook<bool()> isStoryVideoOnDevice{"isStoryVideoOnDevice", false};
    // Opens "StarForGame"; `fromRateUsButton` sets its isOpenFromRateUsButton. Empty: the screen
    // is opened by name.
    static inline engine::ClassWide<std::function<engine::Object*(bool fromRateUsButton)>>
        openStarForGame;
    // Opens the story player "OurStory_Video" (it reopens the panel on its home tab when it
    // closes, with the access the panel passed on). Unset: opened by name. Owned by outreach.
    static inline engine::OwnedHook<engine::Object*()> openStoryVideo{"openStoryVideo", nullptr};
    // Opens the our-story screen with isComeFromSetting (closing it reopens the panel). Empty:
    // "OurStoryScreen" opened by name.
    static inline engine::ClassWide<std::function<engine::Object*()>> openStoryScreen;
    // The share flow for a target app name and a share place
    // (NativeShareController::onNativeShare). Empty: logged as not available.
    static inline engine::ClassWide<std::function<void(const std::string& appName, int place)>>
        onNativeShare;
    // SpotAdsController::OpenApplicationInDevice(key): launches the maker's app of that key or
    // opens its store page. Empty: logged as not available.
    static inline engine::ClassWide<std::function<void(const std::string& key)>>
        openApplicationInDevice;
};
