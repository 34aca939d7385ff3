#pragma once

#include <functional>
#include <string>

#include "engine/core/ClassWide.h"

// What the download popups ask of later subsystems: the settings panel and the image download
// screen of the parents' area, the shop, the share sheet and the rhymes library. Each provider
// sets its entry when its types are registered; an entry left empty gives the stated fallback.
struct DownloadPopupLinks {
    // The settings panel exists and is shown; empty: not shown.
    static inline engine::ClassWide<std::function<bool()>> isSettingPanelShown;
    // The image download screen "SelectCategoryForDownload" exists and is shown; empty: not
    // shown.
    static inline engine::ClassWide<std::function<bool()>> isImageDownloadScreenShown;
    // The shop is offered in this country; empty: no shop.
    static inline engine::ClassWide<std::function<bool()>> isValidCountryForShop;
    // The share sheet with an app name and a share place; empty: the request is only logged.
    static inline engine::ClassWide<std::function<void(const std::string& appName, int place)>>
        onNativeShare;
    // The rhymes library's download progress, 0 to 100; empty: 0.
    static inline engine::ClassWide<std::function<float()>> rhymesDownloadingProgress;
};
