#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/ClassWide.h"
#include "foundation/screens/Singleton.h"

// The one share service: builds the message from the string tables, attaches the maker's story
// video when it is on the device, else the share picture as a PNG, and hands both to the
// device's share sheet, aimed at a named app when that app is installed.
class NativeShareController : public Singleton<NativeShareController> {
  public:
    enum class nativeSharePlace {
        settingScreen = 0,
        quickFacts = 1,
        ourMission = 2,
        whyItsFree = 3,
        addEditUser = 4,
        zivuZedcation = 5,
        ourStoryShare = 6,
        ShareForLocalSchool = 7,
        ShareForFamily = 8,
    };

    static constexpr const char* kProductPageSetting = "productPageUrl";
    static constexpr const char* kStoryFileSetting = "storyVideoFileName";
    static constexpr const char* kPicture = "Sprites/Outreach/StoryShare";

    // The story video's full path while it is on the device; empty otherwise. Set by the story
    // fetcher; empty: there is no story video.
    static inline engine::ClassWide<std::function<std::string()>> storyVideoOnDevice;

    std::string shareForSchoolorFamily = "default";
    std::string buildIdentifier;
    bool IsAppInstalled = false;

    void onNativeShare(const std::string& ApplicationName, int screenName);
    void onNativeShareWithImage();

    // The package id a share aimed at `appName` goes to, or none for the plain share sheet.
    static std::optional<std::string> chooseTarget(
        const std::string& appName, const std::function<bool(const std::string&)>& installed);

  protected:
    void serviceAwake() override;

  private:
    bool CheckForAppInstalled(const std::string& bundleID);
    // Writes the share picture as a PNG into the cache folder; its path, or empty on failure.
    std::string writeSharePicture();
    void share(const std::string& family, const std::string& target);
};
