/*
 * Answers each device question straight from a public field, so a test can change the simulated
 * device between two calls and the next call sees the new value.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/services/DeviceProfile.h"

namespace engine {

// A device for tests: every answer is a field the test sets.
class FakeDeviceProfile : public DeviceProfile {
  public:
    std::string language = "English";
    int sdk = 30;
    std::string release = "11";
    // Empty at first, so every feature query answers false until a name is inserted. The
    // transparent comparator lets find take a string_view without building a string.
    std::set<std::string, std::less<>> features;
    std::string package = "com.example.kidsapp";
    std::string country = "US";
    bool debugBuild = false;

    std::string systemLanguage() const override { return language; }
    int sdkLevel() const override { return sdk; }
    std::string releaseText() const override { return release; }
    bool hasSystemFeature(std::string_view name) const override {
        return features.find(name) != features.end();
    }
    std::string packageId() const override { return package; }
    std::string countryCode() const override { return country; }
    bool isDebugBuild() const override { return debugBuild; }
};

}  // namespace engine
