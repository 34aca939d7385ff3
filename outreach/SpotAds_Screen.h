#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The featured-app view of the maker's other apps: one button and one large banner per app,
// each named by the app's key in the maker's table; one app is selected (its button's first
// child, the selection mark, and its banner are shown). The bottom button reads "play now" for
// an app found installed at start and "download now" otherwise, and opens the selected app
// through SpotAdsController 0.4 s after it is pressed.
class SpotAds_Screen : public engine::Component {
  public:
    static constexpr double kGateDelay = 0.5;
    static constexpr double kOpenDelay = 0.4;
    // Set to 3 when the view starts: the first-run help then no longer offers the other-apps
    // hint.
    static constexpr const char* kHelpStep = "AppLaunchCountForHelp";

    // --- template data ---
    // The selected app's key; the template names the first one.
    std::string CurrentActiveGame;
    engine::Ref<engine::Object> btnGameObjectPanel;
    engine::Ref<engine::Object> BigBaneerPanel;
    engine::Ref<engine::Object> btnDownload;  // its child "Text" shows the label
    std::string PlayNowTxtID;
    std::string DownloadNowTxtID;
    engine::Ref<engine::Object> GoogleCategory;  // optional: hidden whenever the view is shown

    void onGameClick(engine::Object* button);
    void onDownloadOrPlayButtonClick(engine::Object* button);
    void OpenApplication();
    void BottomButtonActive();

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    void closeGate();
    // Shows or hides the selection mark of the app button and the banner of that key.
    void showSelection(const std::string& key, bool shown);
};
