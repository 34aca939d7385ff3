/*
 * Keeps a table of the maker's apps and opens one by its key. The start step loads the table and
 * probes each package once; later calls search that table without probing again.
 * OpenApplicationInDevice tries to launch an app marked as installed and falls back to OpenStore,
 * which builds the link with storeLink and passes it to the LinkOpener service.
 */
#include "outreach/SpotAdsController.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/services/AppConfig.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/LinkOpener.h"
#include "parents/MakerApps.h"

namespace {

// The campaign word goes into a link: everything but the unreserved characters is escaped.
std::string percentEncoded(const std::string& word) {
    // Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    // The bytes are read as unsigned char because a negative char would be widened and print as
    // more than two hex digits.
    std::string out;
    for (unsigned char c : word) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string SpotAdsController::storeLink(const std::string& packageId,
                                         const std::string& campaign) {
    // The referrer's value is itself a list of pairs, so its "=" and "&" are written as %3D and
    // %26. Left plain, the "&" would end the referrer and make utm_campaign a parameter of the
    // outer link.
    return "market://details?id=" + packageId + "&referrer=utm_source%3DSA%26utm_campaign%3D" +
           percentEncoded(campaign);
}

void SpotAdsController::serviceAwake() {
    nameAfterService();
}

void SpotAdsController::start() {
    auto* resources = engine().service<engine::Resources>();
    if (!resources) return;
    auto apps = MakerApps::load(*resources, engine().service<engine::AppConfig>());
    // On a failed read the table keeps what it held before, because it is cleared only after a
    // successful load.
    if (!apps) {
        engine::Log::error("The maker's apps were not read: " + apps.error().message);
        return;
    }
    auto* installed = engine().service<engine::InstalledApps>();
    lstSpotAdsDisplay.clear();
    // Probed once: an app installed or removed later keeps this state for the run.
    for (const MakerApps::App& app : *apps) {
        // Rows start as not installed. Without the InstalledApps service, or when a probe fails,
        // the row stays that way, so opening that app leads to its store page.
        SpotAdsClass row{app.key, app.packageId, false};
        if (installed) {
            if (auto found = installed->isInstalled(app.packageId))
                row.isApplicationInstall = *found;
            else
                engine::Log::error("Exception : " + found.error().message);
        }
        lstSpotAdsDisplay.push_back(std::move(row));
    }
}

// An unknown key gives the same answer as an app that is not installed.
bool SpotAdsController::isApplicationInstall(const std::string& ApplicationName) const {
    for (const SpotAdsClass& row : lstSpotAdsDisplay)
        if (row.ApplicationName == ApplicationName) return row.isApplicationInstall;
    return false;
}

// Acts on the first row with this key and does nothing for an unknown one. The || skips the launch
// attempt for an app marked as not installed.
void SpotAdsController::OpenApplicationInDevice(const std::string& ApplicationName) {
    for (std::size_t i = 0; i < lstSpotAdsDisplay.size(); ++i) {
        const SpotAdsClass& row = lstSpotAdsDisplay[i];
        if (row.ApplicationName != ApplicationName) continue;
        // An app removed since the start cannot launch: its store page opens instead.
        if (!row.isApplicationInstall || !onPlayButton(row.GooglePackageName))
            OpenStore(static_cast<int>(i));
        return;
    }
}

bool SpotAdsController::onPlayButton(const std::string& PackageName) {
    auto* installed = engine().service<engine::InstalledApps>();
    if (!installed) return false;
    if (auto launched = installed->launch(PackageName, "maker's app"); !launched) {
        engine::Log::error("The app did not start: " + launched.error().message);
        return false;
    }
    return true;
}

// The index is a position in lstSpotAdsDisplay, checked here because the method is public. A
// missing AppConfig does not stop the opening; the campaign is then empty.
void SpotAdsController::OpenStore(int NavigateURLIndex) {
    if (NavigateURLIndex < 0 || NavigateURLIndex >= static_cast<int>(lstSpotAdsDisplay.size()))
        return;
    auto* links = engine().service<engine::LinkOpener>();
    const auto* config = engine().service<engine::AppConfig>();
    if (!links) return;
    const std::string campaign = config ? config->get(kCampaignSetting) : std::string();
    const auto& row = lstSpotAdsDisplay[static_cast<std::size_t>(NavigateURLIndex)];
    if (auto opened = links->open(storeLink(row.GooglePackageName, campaign), "store page");
        !opened)
        engine::Log::error("The store page could not be opened: " + opened.error().message);
}
