#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class StackManager;

// "SelectCategoryForDownload": the parents' screen that downloads the picture categories not on
// the device yet. One container "Images/Images_Panel/Container_<pack id>" per missing photo pack;
// a tap downloads that pack with its percentage on the container, the progress popup after 5 s
// and "DownloadCompletedPopup" 0.5 s after success. Only the Images tab is filled.
class SelectCategoryForDownload : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<SelectCategoryForDownload>> Instance;

    static constexpr double kProgressPopupDelay = 5.0;
    static constexpr double kCompletedPopupDelay = 0.5;
    static constexpr double kCloseDelay = 0.5;
    static constexpr double kResetNoticeDelay = 0.5;
    static constexpr int kFirstPackWithContainer = 5;
    static constexpr int kLastPack = 18;
    static constexpr const char* kBadgeKey = "BadgeForDownloadImages";
    static constexpr const char* kResetNoticeKey = "isNotesForRecetDownload";
    static constexpr const char* kImagesTab = "Images";

    std::string CurrentOpenTab = kImagesTab;
    bool isDownloadPhotoBundle = false;
    std::string downloadingItemName;
    engine::Ref<engine::Text> PhotoBundlePercentageText;
    // The pack whose completion this screen shows: the one it started or found running.
    int shownBundleId = 0;

    // The gate has opened the screen for the routing value Images or Videos.
    void OpenSettingsScreen(int currentScreen);
    void onDownloadImageBundleClick(engine::Object* container);
    void onTabButtonClicked(engine::Object* tabButton);
    void onCloseButtonPressed(engine::Object* button);
    void OnPhotoBundleDownloadCompleted(int bundleId, bool isSuccessfullyDownload);
    void OpenCloseTabSelectionDetails(const std::string& tab, bool open);
    void CheckAndFireAnimation(const std::string& tab);

    // The pack id a container's name ends in ("Container_7" gives 7); 0 when it names none
    // from 5 to 18.
    static int packIdOf(const std::string& containerName);

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::Object* container(int bundleId) const;
    bool anyPackLeft() const;
    void showNoImagesWhenDone();
    void DisplayDownloadingProgressTextForImageBundle();
    void startProgressDisplay();
    void InvokeDownloadProcessDisplayPopup();
    void DisplaySuccessfullyPopup();
    void hideBadgeWhenSeen();
    void rebuildNavigation();
    bool onStack(const StackManager& stack) const;

    bool covered_ = false;  // adult access held when the screen started
};
