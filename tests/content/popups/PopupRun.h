#pragma once

#include <string>

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadPopupLinks.h"
#include "engine/core/Object.h"
#include "foundation/screens/StackManager.h"
#include "tests/shell/MenuRun.h"

namespace popuptest {

using menutest::kFrame;

// The shipped main menu with the screens of the parents' area and the pickers stood in by
// empty popups; the links report the settings panel and the image download screen as shown
// while they are on the stack.
struct PopupRun : menutest::MenuRun {
    static constexpr const char* kDownloadScreen = "SelectCategoryForDownload";
    static constexpr const char* kSettingPanel = "Setting_Panel";

    PopupRun() {
        for (const char* name : {kDownloadScreen, kSettingPanel, "Select Category", "Select Video",
                                 "Customize_SubCategory_Download"})
            addPopup(name);
        DownloadPopupLinks::isSettingPanelShown = [this] { return onStack(kSettingPanel); };
        DownloadPopupLinks::isImageDownloadScreenShown = [this] {
            return onStack(kDownloadScreen);
        };
    }

    bool onStack(const std::string& name) {
        for (const auto& entry : StackManager::Instance()->GameWindowStack)
            if (entry.get() && entry.get()->name() == name && entry.get()->activeInHierarchy())
                return true;
        return false;
    }

    engine::Object* open(const std::string& name) {
        engine::Object* o = StackManager::Instance()->SpawnUIScreen(name);
        EXPECT_NE(o, nullptr) << name;
        frame();
        return o;
    }

    template <class T>
    T* openPopup(const std::string& name) {
        engine::Object* o = open(name);
        return o ? o->getComponent<T>() : nullptr;
    }

    int depth() { return static_cast<int>(StackManager::Instance()->GameWindowStack.size()); }
    PhotoAssetBundleManager* photos() { return PhotoAssetBundleManager::instance(); }
};

}  // namespace popuptest
