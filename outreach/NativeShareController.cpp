/*
 * Builds a share request and hands it to the device's share sheet. onNativeShare notes a school or
 * family share, turns the app name into an installed package id and calls share(), which picks the
 * message, attaches the video or the picture and opens the sheet. The message kind and the target
 * are members that onNativeShareWithImage reads as they stand. share() empties the target at its
 * end, so it serves one share only.
 */
#include "outreach/NativeShareController.h"

#include <array>
#include <filesystem>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/services/AppConfig.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/ShareSheet.h"
#include "foundation/localization/LocaleManager.h"

namespace {

struct TargetApp {
    const char* name;
    const char* first;
    const char* second;  // empty: none
};

// The apps a share button may name, and their package ids in the order they are tried.
constexpr std::array<TargetApp, 5> kTargets{{
    {"Facebook", "com.facebook.katana", "com.facebook.lite"},
    {"FacebookMessenger", "com.facebook.orca", "com.facebook.mlite"},
    {"WhatsApp", "com.whatsapp", "com.whatsapp.w4b"},
    {"Twitter", "com.twitter.android", "com.twitter.android.lite"},
    {"Email", "com.google.android.gm", ""},
}};

// Without a locale service the text is empty and the share still goes ahead.
std::string text(const std::string& id) {
    LocaleManager* locale = LocaleManager::cached();
    return locale ? locale->GetTextFromID(id) : std::string();
}

}  // namespace

void NativeShareController::serviceAwake() {
    nameAfterService();
}

// The installed test is passed in, so the choice itself needs no device service. With only
// com.whatsapp.w4b present, "WhatsApp" yields that id; with neither id present the result is none,
// the same as for an unknown name.
std::optional<std::string> NativeShareController::chooseTarget(
    const std::string& appName, const std::function<bool(const std::string&)>& installed) {
    for (const TargetApp& t : kTargets) {
        if (appName != t.name) continue;
        if (installed(t.first)) return std::string(t.first);
        if (*t.second && installed(t.second)) return std::string(t.second);
        return std::nullopt;
    }
    return std::nullopt;  // "General", empty or any other name: the plain sheet
}

bool NativeShareController::CheckForAppInstalled(const std::string& bundleID) {
    auto* apps = engine().service<engine::InstalledApps>();
    if (!apps) return false;
    auto installed = apps->isInstalled(bundleID);
    // A query that fails counts as not installed, so chooseTarget moves on to the second id or to
    // the plain sheet.
    if (!installed) {
        engine::Log::error("Exception : " + installed.error().message);
        return false;
    }
    return *installed;
}

void NativeShareController::onNativeShare(const std::string& ApplicationName, int screenName) {
    // Only the two school and family values matter here; any other number leaves the message kind
    // as it was.
    const auto place = static_cast<nativeSharePlace>(screenName);
    if (place == nativeSharePlace::ShareForLocalSchool) shareForSchoolorFamily = "school";
    if (place == nativeSharePlace::ShareForFamily) shareForSchoolorFamily = "family";
    IsAppInstalled = false;
    auto target = chooseTarget(ApplicationName,
                               [this](const std::string& id) { return CheckForAppInstalled(id); });
    IsAppInstalled = target.has_value();
    buildIdentifier = target.value_or(std::string());
    share(shareForSchoolorFamily, buildIdentifier);
    // Put back after the share, so the next share from another place gets the general message.
    shareForSchoolorFamily = "default";
}

void NativeShareController::onNativeShareWithImage() {
    share(shareForSchoolorFamily, buildIdentifier);
}

// Each step depends on the one before, and a failure in any of them returns an empty path, which
// share() takes as having no attachment.
std::string NativeShareController::writeSharePicture() {
    auto* resources = engine().service<engine::Resources>();
    auto* files = engine().service<engine::Files>();
    const auto* config = engine().service<engine::AppConfig>();
    if (!resources || !files || !config) return {};
    auto bytes = resources->bytes(kPicture);
    if (!bytes) return {};
    // The share sheet gets a real PNG: the picture is kept as WebP, so it is decoded and encoded.
    auto texture = engine::decodeImage(**bytes, kPicture);
    if (!texture) return {};
    auto png = engine::encodePng(**texture);
    if (!png) {
        engine::Log::error("The share picture was not encoded: " + png.error().message);
        return {};
    }
    // The PNG borrows the video's name without its extension: a setting of "clip.mp4" gives
    // "clip.png", and an empty setting gives "OurStory.png".
    const std::string base = std::filesystem::path(config->get(kStoryFileSetting)).stem().string();
    const std::string name = (base.empty() ? std::string("OurStory") : base) + ".png";
    if (auto written = files->write(engine::Folder::Cache, name, *png, "share picture"); !written)
        return {};
    return files->absolute(engine::Folder::Cache, name).string();
}

void NativeShareController::share(const std::string& family, const std::string& target) {
    std::string messageId = "txtOurStory_message";
    if (family == "school" || family == "family") {
        // The drawn number completes the string id, so a 2 for a school share reads
        // "txtShareSchool2"; other shares keep the general message.
        const int which = engine().random().range(1, 3);
        messageId =
            (family == "school" ? "txtShareSchool" : "txtShareFamily") + std::to_string(which);
    }
    engine::ShareRequest request;
    request.subject = text("txtOurStory_subject");
    request.title = text("txt_gamename");
    const auto* config = engine().service<engine::AppConfig>();
    request.text =
        text(messageId) + " " + (config ? config->get(kProductPageSetting) : std::string());
    // The function is tested before the call, since calling an empty std::function throws; an
    // empty path from it means the video is not on the device.
    if (const auto& story = storyVideoOnDevice.get(); story && !story().empty()) {
        request.filePath = story();
        request.mimeType = "video/mp4";
    } else {
        // A picture that cannot be written leaves the text alone to share.
        request.filePath = writeSharePicture();
        if (!request.filePath.empty()) request.mimeType = "image/png";
    }
    engine::Log::info("filePath : " + request.filePath);
    // Left unset for an empty target, which gives the plain sheet.
    if (!target.empty()) request.targetApp = target;
    auto* sheet = engine().service<engine::ShareSheet>();
    // Both failures are only logged; the caller gets no result, and the cleanup below still runs.
    if (!sheet) {
        engine::Log::error("No share sheet on this device");
    } else if (auto shown = sheet->share(request, "the app"); !shown) {
        engine::Log::error("The share sheet did not open: " + shown.error().message);
    }
    // This has to come last: `target` is a reference to this very member, so clearing it earlier
    // would lose the app the request is aimed at.
    buildIdentifier.clear();
}
