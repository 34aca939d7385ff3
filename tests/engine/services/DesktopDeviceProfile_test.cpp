/*
 * Checks what the desktop device profile reports to the app. Language and country are derived from
 * a locale string, package id, features and debug flag come from the settings, and the system
 * level and release are fixed.
 */
#include "engine/services/DesktopDeviceProfile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct LocaleCase {
    std::string locale;
    std::string language;
    std::string country;
};

class DesktopDeviceProfileLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DesktopDeviceProfileLocaleTest, LanguageAndCountryComeFromTheLocale) {
    const LocaleCase& c = GetParam();
    DesktopDeviceProfile::Settings settings;
    settings.packageId = "com.example.kidsapp";
    settings.locale = c.locale;
    DesktopDeviceProfile device(settings);
    EXPECT_EQ(device.systemLanguage(), c.language) << c.locale;
    EXPECT_EQ(device.countryCode(), c.country) << c.locale;
}

// Language and country fall back separately. "de_DE@euro" keeps DE although its language becomes
// English, and "hi" keeps Hindi with US as its country. A lower-case "us" is raised to US, while
// "USA" is not a two-letter code and gives way to the default.
INSTANTIATE_TEST_SUITE_P(
    Locales, DesktopDeviceProfileLocaleTest,
    ::testing::Values(LocaleCase{"hi_IN.UTF-8", "Hindi", "IN"}, LocaleCase{"hi", "Hindi", "US"},
                      LocaleCase{"en_GB.UTF-8", "English", "GB"},
                      LocaleCase{"en_us", "English", "US"},
                      LocaleCase{"de_DE@euro", "English", "DE"},
                      LocaleCase{"C.UTF-8", "English", "US"}, LocaleCase{"POSIX", "English", "US"},
                      LocaleCase{"", "English", "US"}, LocaleCase{"en_USA", "English", "US"}));

TEST(DesktopDeviceProfileTest, FixedSystemAndGivenAppFacts) {
    DesktopDeviceProfile::Settings settings;
    settings.packageId = "com.example.kidsapp";
    settings.locale = "en_US";
    settings.features = {"keyboard"};
    settings.debugBuild = true;
    DesktopDeviceProfile device(settings);
    EXPECT_EQ(device.sdkLevel(), 30);
    EXPECT_EQ(device.releaseText(), "11");
    EXPECT_EQ(device.packageId(), "com.example.kidsapp");
    EXPECT_TRUE(device.hasSystemFeature("keyboard"));
    // A feature absent from the settings is reported as missing.
    EXPECT_FALSE(device.hasSystemFeature("org.chromium.arc.device_management"));
    EXPECT_TRUE(device.isDebugBuild());
}

}  // namespace
