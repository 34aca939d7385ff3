/*
 * Describes a device from a Settings value: language and country are worked out once, at
 * construction, while the release text is looked up on each call. Explicit settings win over what
 * the locale suggests.
 */
#include "engine/services/DesktopDeviceProfile.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// "hi_IN.UTF-8@x" -> {"hi", "IN"}; the region is kept only when it is two letters.
std::pair<std::string_view, std::string> splitLocale(std::string_view locale) {
    // The suffix goes first, so "en_us.UTF-8" leaves "us" to test and gives "US". Without a "_"
    // the whole text is the language and the region stays empty, as it does for "es_419".
    const auto end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    const auto sep = locale.find('_');
    std::string_view language = locale.substr(0, sep);
    std::string region;
    if (sep != std::string_view::npos) {
        std::string_view r = locale.substr(sep + 1);
        if (r.size() == 2 && std::isalpha(static_cast<unsigned char>(r[0])) &&
            std::isalpha(static_cast<unsigned char>(r[1]))) {
            for (char c : r)
                region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return {language, region};
}

}  // namespace

DesktopDeviceProfile::DesktopDeviceProfile(Settings settings) : settings_(std::move(settings)) {
    // Reads the member because the parameter has been moved from; language is a view into
    // settings_.locale.
    auto [language, region] = splitLocale(settings_.locale);
    const bool hindi = language.size() >= 2 && std::tolower(language[0]) == 'h' &&
                       std::tolower(language[1]) == 'i';
    // "hi_IN" gives Hindi and IN, "fr_FR" English and FR, and "C" English and US.
    language_ = settings_.language.value_or(hindi ? "Hindi" : "English");
    country_ = settings_.country.value_or(region.empty() ? "US" : region);
}

std::string DesktopDeviceProfile::releaseText() const {
    struct Release {
        int sdk;
        const char* text;
    };
    static constexpr Release kReleases[] = {
        {16, "4.1"}, {17, "4.2"}, {18, "4.3"}, {19, "4.4.2"}, {21, "5.0"}, {22, "5.1"},
        {23, "6.0"}, {24, "7.0"}, {25, "7.1"}, {26, "8.0"},   {27, "8.1"}, {28, "9"},
        {29, "10"},  {30, "11"},  {31, "12"},  {33, "13"},    {34, "14"}};
    const int level = sdkLevel();
    // Levels must match exactly; one outside the table, such as 35, gets the fallback below.
    for (const Release& r : kReleases)
        if (r.sdk == level) return r.text;
    return "11";
}

DesktopDeviceProfile::Settings DesktopDeviceProfile::fromEnvironment(std::string packageId) {
    Settings s;
    s.packageId = std::move(packageId);
    // The check matters because building a string from a null pointer is undefined; with LANG
    // unset the locale keeps its default.
    if (const char* lang = std::getenv("LANG")) s.locale = lang;
    return s;
}

// Only the configured set is consulted; the machine itself is not probed.
bool DesktopDeviceProfile::hasSystemFeature(std::string_view name) const {
    return settings_.features.find(name) != settings_.features.end();
}

}  // namespace engine
