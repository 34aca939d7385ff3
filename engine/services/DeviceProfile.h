#pragma once

#include <string>
#include <string_view>

namespace engine {

// Facts about the device and the app build that the app reads at start: the system language
// (as the platform's English language name, e.g. "English", "Hindi"), the system's SDK level
// and release text, system features (the keyboard-device test), the app's package id, the
// device's two-letter country code and whether this is a debug build.
class DeviceProfile {
  public:
    virtual ~DeviceProfile() = default;

    virtual std::string systemLanguage() const = 0;
    virtual int sdkLevel() const = 0;
    virtual std::string releaseText() const = 0;
    virtual bool hasSystemFeature(std::string_view name) const = 0;
    virtual std::string packageId() const = 0;
    virtual std::string countryCode() const = 0;
    virtual bool isDebugBuild() const = 0;
};

}  // namespace engine
