#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/DeviceProfile.h"

namespace engine {

// The desktop's answers: the language and country come from a locale text such as
// "hi_IN.UTF-8" (a language starting with "hi" is "Hindi", any other "English"; the region is
// the country, "US" when there is none), SDK level 30 with release "11", and the package id,
// features and debug flag the app passes in.
class DesktopDeviceProfile : public DeviceProfile {
  public:
    struct Settings {
        std::string packageId;
        std::string locale;  // in the form of LANG: language[_REGION][.charset][@modifier]
        std::set<std::string, std::less<>> features;
        bool debugBuild = false;
        // Set from the command line to play another device: they win over the locale.
        std::optional<std::string> language;  // a system-language name, e.g. "Hindi"
        std::optional<std::string> country;
        std::optional<int> sdkLevel;
    };

    explicit DesktopDeviceProfile(Settings settings);

    // Settings with the locale taken from the environment's LANG.
    static Settings fromEnvironment(std::string packageId);

    std::string systemLanguage() const override { return language_; }
    int sdkLevel() const override { return settings_.sdkLevel.value_or(30); }
    // The release text of the SDK level, as the platform reports it (19 is "4.4.2").
    std::string releaseText() const override;
    bool hasSystemFeature(std::string_view name) const override;
    std::string packageId() const override { return settings_.packageId; }
    std::string countryCode() const override { return country_; }
    bool isDebugBuild() const override { return settings_.debugBuild; }

  private:
    Settings settings_;
    std::string language_;
    std::string country_;
};

}  // namespace engine
