#pragma once

#include <string>
#include <vector>

#include "foundation/screens/Singleton.h"

// The maker's other apps: the table of apps, which of them were installed when the run began,
// and opening one by its key (launched when installed, else its store page).
class SpotAdsController : public Singleton<SpotAdsController> {
  public:
    struct SpotAdsClass {
        std::string ApplicationName;
        std::string GooglePackageName;
        bool isApplicationInstall = false;
    };

    static constexpr const char* kCampaignSetting = "otherAppsCampaign";

    std::vector<SpotAdsClass> lstSpotAdsDisplay;

    bool isApplicationInstall(const std::string& ApplicationName) const;
    void OpenApplicationInDevice(const std::string& ApplicationName);
    // Launches the installed app of that package id; false when it did not start.
    bool onPlayButton(const std::string& PackageName);
    void OpenStore(int NavigateURLIndex);

    // The store link of a package, with the referrer naming the campaign.
    static std::string storeLink(const std::string& packageId, const std::string& campaign);

  protected:
    void serviceAwake() override;
    void start() override;
};
