/*
 * Turns the id of one of nine clips into a playable clip, taken from the built-in resources for
 * low ids and from a loaded bundle for the rest. Enabling fills the table, which has to be there
 * before start runs the loader. The loader gives loadCall_ two callbacks: one lists the bundles on
 * record in the preferences, the other marks the rows whose bundle is in dictDownloadedBundles.
 * The clip look-up reads that same map. User requests pass through loadCall_ as well, and its
 * withoutHash hook leads to the web path.
 */
#include "content/video/VideoAssetBundleManager.h"

#include <array>
#include <functional>

#include "content/packs/AssetBundleManager.h"
#include "content/packs/DownloadedIdList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/delivery/PackBundle.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/VideoClip.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Reachability.h"

namespace {

// Label and bundle name, by id from 1; ids up to 4 are the clip resources of "VideoMode/".
constexpr std::array<std::pair<const char*, const char*>, 9> kVideoRows{{
    {"Cat", "local_video_1"},
    {"Cow", "local_video_2"},
    {"Dog", "local_video_3"},
    {"Goat", "local_video_4"},
    {"Goat", "tv_video_1"},
    {"Instruments", "tv_video_2"},
    {"Transport", "tv_video_3"},
    {"Miscellaneous", "tv_video_4"},
    {"Miscellaneous", "tv_video_5"},
}};

constexpr const char* kLog = "VideoAssetBundleManager: ";
constexpr const char* kLoader = "FillPhotoDownloadBundleFromCache";

// The videos web folder is not fetched by this version: every request to it fails, and a
// failed request ends the web download without an event.
std::optional<std::string> fetchFromWebFolder(const std::string& assetName) {
    engine::Log::info(std::string(kLog) + "the videos web folder is not fetched (" + assetName +
                      ")");
    return std::nullopt;
}

}  // namespace

void VideoAssetBundleManager::serviceAwake() {
    nameAfterService();
    // The bound name has to match the string that CheckForInternetContinuous gives to
    // cancelInvoke, or the repeating check could not stop itself.
    bindMethod("CheckForInternetContinuous", [this] { CheckForInternetContinuous(); });
}

void VideoAssetBundleManager::onEnable() {
    // The sequence is emptied at each enabling, while the table is built only when empty, so rows
    // keep their download marks when the manager is switched off and on.
    gameplayVideoSequenceList.clear();
    DefaultVideo = 4;
    // Shown once: the manager lives in the main stage.
    if (lstVideoBundleDataDetails.empty()) lstVideoBundleDataDetails = makeVideoTable();
}

std::vector<PhotoDownloadAssetBundleDetails> VideoAssetBundleManager::makeVideoTable() {
    std::vector<PhotoDownloadAssetBundleDetails> table;
    // An id is the row's position plus one, and the preferences record ids. Moving or inserting a
    // row in kVideoRows therefore changes which video a stored number means.
    int id = 1;
    for (const auto& [label, bundle] : kVideoRows) {
        // The 4 has to agree with DefaultVideo, by which the look-up and recordedBundles tell
        // built-in clips from bundles.
        table.emplace_back(id, label, bundle, "Part1", false, id <= 4);
        ++id;
    }
    return table;
}

void VideoAssetBundleManager::start() {
    // Without the settings service BundlePackURL keeps its value, and the loader starts all the
    // same.
    if (const auto* config = engine().service<engine::AppConfig>())
        BundlePackURL = config->get(kBundlePackUrlSetting);
    startCoroutine(kLoader, FillPhotoDownloadBundleFromCache());
}

PhotoDownloadAssetBundleDetails* VideoAssetBundleManager::rowOfPack(std::string_view assetName) {
    return rowWithPack(lstVideoBundleDataDetails, assetName);
}

PhotoDownloadAssetBundleDetails* VideoAssetBundleManager::rowOfId(int id) {
    return rowWithId(lstVideoBundleDataDetails, id);
}

bool VideoAssetBundleManager::IsInternetAvailable() const {
    // No reachability service counts as offline.
    const auto* reachability = engine().service<engine::Reachability>();
    return reachability && reachability->isOnline();
}

void VideoAssetBundleManager::CheckForInternetContinuous() {
    // A false result, or no sound manager yet, leaves the repeat running, so the check is made
    // again at the next call.
    AssetBundleManager* sounds = AssetBundleManager::instance();
    if (sounds && sounds->flagInternetErrorWhenOffline(IsInternetAvailable()))
        cancelInvoke("CheckForInternetContinuous");
}

// ---- the start-time loader ----

engine::Co VideoAssetBundleManager::FillPhotoDownloadBundleFromCache() {
    std::function<std::vector<std::string>()> recorded = [this] { return recordedBundles(); };
    std::function<void(const std::vector<std::string>&)> passEnded =
        [this](const std::vector<std::string>& bundles) {
            for (const std::string& bundle : bundles) {
                PhotoDownloadAssetBundleDetails* row = rowOfPack(bundle);
                // A record alone does not mark a row: the bundle must also be in the map, so one
                // that could not be loaded again stays unavailable.
                if (row && dictDownloadedBundles.count(bundle)) {
                    row->isBundleDownloaded = true;
                    row->isStartBundleDownload = false;
                }
            }
        };
    co_await loadCall_.loadRecorded(std::move(recorded), std::move(passEnded));
}

std::vector<std::string> VideoAssetBundleManager::recordedBundles() {
    auto* prefs = engine().service<engine::Preferences>();
    const std::string text =
        prefs ? prefs->getString(kDownloadedIdsKey, kDefaultDownloadedIds) : "";
    std::vector<std::string> bundles;
    if (DownloadedIdList::isBlank(text)) return bundles;
    // Empty entries, ids the table lacks and the built-in clips are passed over.
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text))) {
        // For a record of "1,2,6,12", 1 and 2 are dropped here, 6 gives "tv_video_2", and 12 has
        // no row and is dropped below.
        if (id <= DefaultVideo) continue;
        if (PhotoDownloadAssetBundleDetails* row = rowOfId(id))
            bundles.push_back(row->BundleAssetName);
    }
    return bundles;
}

// ---- the load call ----

PackLoadCall::Hooks VideoAssetBundleManager::loadCallHooks() {
    PackLoadCall::Hooks hooks;
    hooks.idOf = [this](std::string_view bundle) {
        PhotoDownloadAssetBundleDetails* row = rowOfPack(bundle);
        // 0 stands for a bundle without a row; it cannot clash with a real id, as ids begin at 1.
        return row ? row->Bundle_Id : 0;
    };
    hooks.fetchStarted = [](std::string_view) {};
    // A bundle taken from the older cache changes no row: the loader's last pass marks it.
    hooks.completed = [](const std::string&, bool, bool) {};
    hooks.reportToUser = [](int id, bool ok) {
        OnVideoBundleDownloadCompleted.get().raise(id, ok);
    };
    hooks.userRequestsEnded = [this] { IsCalledFromDownload = false; };
    hooks.withoutHash = [this](std::string bundle, bool userRequest) {
        return withoutHash(std::move(bundle), userRequest);
    };
    hooks.quietCacheErrors = true;
    return hooks;
}

// The name is taken by value because a coroutine can outlive its caller's string; a reference
// could dangle after a suspension.
engine::Co VideoAssetBundleManager::withoutHash(std::string assetName, bool userRequest) {
    if (!userRequest || !IsInternetAvailable()) co_return;
    co_await webDownload(std::move(assetName));
}

std::optional<WebBundleManifest> VideoAssetBundleManager::checkManifest(std::string_view text) {
    if (!WebBundleManifest::hasMarker(text)) return std::nullopt;
    std::optional<WebBundleManifest> manifest = WebBundleManifest::parse(text);
    if (!manifest) engine::Log::error("TEST ELSE invalid hash");
    return manifest;
}

engine::Co VideoAssetBundleManager::webDownload(std::string assetName) {
    // Cleared before the first exit, so the flag is down whichever way the download ends.
    IsCalledFromDownload = false;
    const std::optional<std::string> text = fetchFromWebFolder(assetName + ".manifest");
    if (!text) co_return;
    const std::optional<WebBundleManifest> manifest = checkManifest(*text);
    if (!manifest) co_return;
    downloadSize = manifest->size;
    // The bundle itself would come from the same folder, and fails the same way.
    if (OnVideoBundleDownloadCompleted.get().count() == 0) co_return;
    const PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
    OnVideoBundleDownloadCompleted.get().raise(row ? row->Bundle_Id : 0, false);
}

// ---- a user request ----

void VideoAssetBundleManager::DownloadAssetFromServer(const std::string& assetName) {
    // Both fields are set before the call, since the request may change them: userRequestsEnded
    // lowers the flag, and raising it afterwards could leave it up for a request already over.
    downloadingProgress = 0;
    IsCalledFromDownload = true;
    loadCall_.startUserRequest(assetName);
}

void VideoAssetBundleManager::DownloadAssetFromServer(int assetId) {
    PhotoDownloadAssetBundleDetails* row = rowOfId(assetId);
    // An unknown id is turned away before the progress and the flag are touched.
    if (!row) {
        engine::Log::error(std::string(kLog) + "no video with the id " + std::to_string(assetId));
        return;
    }
    DownloadAssetFromServer(row->BundleAssetName);
}

// ---- look-ups ----

std::shared_ptr<const engine::VideoClip> VideoAssetBundleManager::getVideoFromDownloadAsset(
    int videoId) {
    PhotoDownloadAssetBundleDetails* row = rowOfId(videoId);
    if (!row) return nullptr;
    // Id 2 reads "VideoMode/local_video_2". The existence test comes before the load, so a missing
    // clip gives null without reaching the load and its log line.
    if (videoId <= DefaultVideo) {
        auto* resources = engine().service<engine::Resources>();
        const std::string path = "VideoMode/" + row->BundleAssetName;
        if (!resources || !resources->exists(path)) return nullptr;
        auto clip = engine::VideoClip::load(*resources, path);  // logs a clip that does not read
        return clip ? *clip : nullptr;
    }
    // Id 7 needs the bundle "tv_video_3" and, inside it, the asset "tv_video_3.mp4". The map
    // decides here, not the row's isBundleDownloaded mark.
    auto found = dictDownloadedBundles.find(row->BundleAssetName);
    if (found == dictDownloadedBundles.end()) return nullptr;
    const std::string name = row->BundleAssetName + ".mp4";
    const std::optional<engine::PackAsset> asset =
        found->second->asset(name, engine::AssetType::Video);
    if (!asset) return nullptr;
    auto bytes = asset->bytes();
    if (!bytes) return nullptr;
    auto clip = engine::VideoClip::parse(*bytes, name);  // an MP4 file or the stand-in
    return clip ? *clip : nullptr;
}

std::string VideoAssetBundleManager::getCurrentVideoItemName(int CurrentVideoID) const {
    // Takes a position where getVideoFromDownloadAsset takes an id: 2 gives "Dog", whose id is 3.
    // The size is cast to int so that the comparison stays signed.
    if (CurrentVideoID < 0 || CurrentVideoID >= static_cast<int>(lstVideoBundleDataDetails.size()))
        return "";
    return lstVideoBundleDataDetails[CurrentVideoID].CategoryName;
}
