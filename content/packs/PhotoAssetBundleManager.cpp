#include "content/packs/PhotoAssetBundleManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/AssetBundleManager.h"
#include "content/packs/DownloadedIdList.h"
#include "content/packs/GoogleAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/delivery/BundleCache.h"
#include "engine/delivery/Hash128.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Sprite.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DeviceProfile.h"
#include "engine/services/Reachability.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/input/InputController.h"

namespace {

// Id, category name, pack name (the built-in folder for ids 1 to 4).
constexpr std::array<std::pair<const char*, const char*>, 18> kPhotoRows{{
    {"Common Words", "Common Words"},
    {"Domestic Animals", "Domestic Animals"},
    {"Fruits", "Fruits"},
    {"Vegetables", "Vegetables"},
    {"Wild Animals", "wild_animals_pack_1"},
    {"Birds", "birds_pack_1"},
    {"Sea Animals", "sea_animals_pack_1"},
    {"Toys", "toys_pack_1"},
    {"Clothing", "clothes_pack_1"},
    {"Food", "foods_pack_1"},
    {"Flowers", "flowers_pack_1"},
    {"Transport", "transports_pack_1"},
    {"Numbers", "numbers_pack_1"},
    {"Natural", "nature_pack_1"},
    {"In The House", "in_the_house_part_1"},
    {"Musical Instruments", "instrument_pack_1"},
    {"Mixed Photos", "mixed_photos_pack_1"},
    {"Insects", "insects_pack_1"},
}};

constexpr const char* kLog = "PhotoAssetBundleManager: ";
constexpr const char* kLoadCall = "CacheOrDownloadAssetBundleCall";
constexpr const char* kLoader = "FillPhotoDownloadBundleFromCache";
constexpr double kSampleEvery = 0.1;

std::string trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Sets a flag when the sequence that holds it ends, also when it is stopped.
struct EndFlag {
    std::shared_ptr<bool> flag;
    ~EndFlag() {
        if (flag) *flag = true;
    }
};

constexpr std::array<const char*, 5> kBuiltInBundles{"Animals_PhoneMode", "Common Words",
                                                     "Domestic Animals", "Fruits", "Vegetables"};

}  // namespace

void PhotoAssetBundleManager::awake() {
    if (PhotoAssetBundleManager* live = instance(); live && live != this) {
        discarded_ = true;
        engine::Object::destroy(object());
        return;
    }
    Instance = engine::Ref<PhotoAssetBundleManager>(this);
    bindMethod("CheckForInternetContinuous", [this] { CheckForInternetContinuous(); });
}

bool PhotoAssetBundleManager::IsInternetAvailable() const {
    const auto* reachability = engine().service<engine::Reachability>();
    return reachability && reachability->isOnline();
}

void PhotoAssetBundleManager::CheckForInternetContinuous() {
    AssetBundleManager* sounds = AssetBundleManager::instance();
    engine::Object* loading = sounds ? sounds->loading.get() : nullptr;
    if (!IsInternetAvailable() && loading && loading->activeInHierarchy()) {
        sounds->calledFromInternetError = true;
        cancelInvoke("CheckForInternetContinuous");
    }
}

void PhotoAssetBundleManager::onEnable() {
    if (discarded_) return;
    // Built once: the manager stays shown for the whole run.
    if (!lstPhotoBundleDataDetails.empty()) return;
    DefaultVideo = 4;
    lstPhotoBundleDataDetails = makePhotoTable();
}

std::vector<PhotoDownloadAssetBundleDetails> PhotoAssetBundleManager::makePhotoTable() {
    std::vector<PhotoDownloadAssetBundleDetails> table;
    int id = 1;
    for (const auto& [category, pack] : kPhotoRows) {
        table.emplace_back(id, category, pack, "Part1", false, id <= 4);
        ++id;
    }
    return table;
}

bool PhotoAssetBundleManager::isDefaultBundle(std::string_view AssetBundleName) {
    return std::find(kBuiltInBundles.begin(), kBuiltInBundles.end(), AssetBundleName) !=
           kBuiltInBundles.end();
}

std::string PhotoAssetBundleManager::getBundleName(const std::string& CategoryName,
                                                   const std::string& CategoryPart) const {
    for (const PhotoDownloadAssetBundleDetails& row : lstPhotoBundleDataDetails) {
        if (row.CategoryName == CategoryName && row.BundleVersionName == CategoryPart) {
            return row.BundleAssetName;
        }
    }
    return "";
}

void PhotoAssetBundleManager::start() {
    if (discarded_) return;
    // Release builds use the fixed photos folder; debug builds keep the stage's value.
    const auto* device = engine().service<engine::DeviceProfile>();
    const auto* config = engine().service<engine::AppConfig>();
    if (config && !(device && device->isDebugBuild())) {
        BundlePackURL = config->get(kBundlePackUrlSetting);
    }
    startCoroutine(kLoader, FillPhotoDownloadBundleFromCache());
}

void PhotoAssetBundleManager::onDestroy() {}

PhotoDownloadAssetBundleDetails* PhotoAssetBundleManager::rowOfPack(std::string_view assetName) {
    for (auto& row : lstPhotoBundleDataDetails) {
        if (row.BundleAssetName == assetName) return &row;
    }
    return nullptr;
}

PhotoDownloadAssetBundleDetails* PhotoAssetBundleManager::rowOfId(int id) {
    for (auto& row : lstPhotoBundleDataDetails) {
        if (row.Bundle_Id == id) return &row;
    }
    return nullptr;
}

// ---- the start-time loader ----

engine::Co PhotoAssetBundleManager::FillPhotoDownloadBundleFromCache() {
    // Started again while it runs (a parent's download succeeded): the running one scans the
    // list once more when it is through, so no pack waits for the next launch.
    if (loaderRunning_) {
        rescan_ = true;
        co_return;
    }
    loaderRunning_ = true;
    ObjectsCategoriesManager* catalogue = ObjectsCategoriesManager::Instance();
    auto* prefs = engine().service<engine::Preferences>();
    do {
        rescan_ = false;
        const std::string text =
            prefs ? prefs->getString(kDownloadedIdsKey, kDefaultDownloadedIds) : "";
        if (trimmed(text).empty()) {
            catalogue->setIsDownloadFromAssetBundle();
            continue;
        }
        std::vector<std::string> entries = DownloadedIdList::split(text);
        for (const char* builtIn : {"1", "2", "3", "4"}) {
            if (auto f = std::find(entries.begin(), entries.end(), builtIn); f != entries.end())
                entries.erase(f);
        }
        // The categories the current child has on but cannot use yet load first.
        for (const std::string& active :
             DownloadedIdList::split(catalogue->CurrentActiveCategoryList)) {
            if (auto f = std::find(entries.begin(), entries.end(), active); f != entries.end()) {
                entries.erase(f);
                entries.insert(entries.begin(), active);
            }
        }
        std::vector<int> ids;
        for (const std::string& entry : entries) {
            std::optional<int> id = DownloadedIdList::parseId(entry);
            if (!id) {
                if (!entry.empty())
                    engine::Log::error(std::string(kLog) + "skipped the entry \"" + entry +
                                       "\" of " + kDownloadedIdsKey);
                continue;
            }
            if (*id <= DefaultVideo) continue;
            if (PhotoDownloadAssetBundleDetails* row = rowOfId(*id)) {
                row->isBundleAlreadyDownload = true;
                ids.push_back(*id);
            }
        }
        // One pack after another.
        for (int id : ids) {
            const std::string pack = rowOfId(id)->BundleAssetName;
            if (dictDownloadedBundles.count(pack)) continue;
            if (inFetch_.count(pack)) {
                // A parent's request for it runs already; its completion reports it.
                co_await engine::waitWhile([this, &pack] { return inFetch_.count(pack) > 0; });
                continue;
            }
            std::shared_ptr<bool> ended = startLoadCall(pack, false);
            co_await engine::waitUntil([flag = ended.get()] { return *flag; });
        }
        for (int id : ids) {
            PhotoDownloadAssetBundleDetails* row = rowOfId(id);
            if (dictDownloadedBundles.count(row->BundleAssetName)) {
                row->isBundleDownloaded = true;
                row->isBundleAlreadyDownload = true;
                row->isStartBundleDownload = false;
            }
        }
        catalogue->setIsDownloadFromAssetBundle();
    } while (rescan_);
    loaderRunning_ = false;
}

// ---- the load call ----

std::shared_ptr<bool> PhotoAssetBundleManager::startLoadCall(const std::string& assetName,
                                                             bool userRequest) {
    auto ended = std::make_shared<bool>(false);
    if (!startCoroutine(kLoadCall, CacheOrDownloadAssetBundleCall(assetName, userRequest, ended)))
        *ended = true;
    return ended;
}

engine::Co PhotoAssetBundleManager::CacheOrDownloadAssetBundleCall(std::string assetName,
                                                                   bool userRequest,
                                                                   std::shared_ptr<bool> ended) {
    EndFlag end{std::move(ended)};
    auto* prefs = engine().service<engine::Preferences>();
    const std::string hash = prefs ? prefs->getString(assetName + "_hash", "") : "";
    if (dictDownloadedBundles.count(assetName)) {
        engine::Log::info("File is already added");
        // A parent's request never ends silently: the pack is there.
        if (userRequest) {
            userPacks_.erase(assetName);
            PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
            reportToUser(row ? row->Bundle_Id : 0, true);
        }
        co_return;
    }
    co_await engine::nextFrame();
    if (hash.empty()) {
        co_await deliveryPath(assetName);
    } else {
        co_await webCachePath(assetName, hash, userRequest);
    }
}

engine::Co PhotoAssetBundleManager::deliveryPath(std::string assetName) {
    auto* delivery = engine().service<engine::PackDelivery>();
    GoogleAssetBundleManager* follower = GoogleAssetBundleManager::instance();
    if (!delivery || !follower) {
        engine::Log::error(std::string(kLog) + "no delivery service or pack follower for " +
                           assetName);
        co_return;
    }
    if (PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName))
        row->isStartBundleDownload = true;
    inFetch_.insert(assetName);
    std::shared_ptr<engine::PackRequest> request = delivery->retrieve(assetName);
    startCoroutine(ShowProgress(request, assetName));
    auto done = std::make_shared<bool>(false);
    startCoroutine(follower->LoadAssetBundleCoroutine(
        request, assetName,
        [this, assetName, done](const std::shared_ptr<engine::PackRequest>& r, bool ok) {
            onPackDone(assetName, r, ok);
            *done = true;
        }));
    co_await engine::waitUntil([flag = done.get()] { return *flag; });
}

engine::Co PhotoAssetBundleManager::webCachePath(std::string assetName, std::string hash,
                                                 bool userRequest) {
    auto* cache = engine().service<engine::BundleCache>();
    if (cache) {
        co_await engine::waitUntil([cache] { return cache->ready(); });
    }
    const std::optional<engine::Hash128> version = engine::Hash128::parse(hash);
    if (!cache || !version || !cache->isVersionCached(assetName, *version)) {
        // At start a pack no longer cached stays unavailable; a parent's request goes to the
        // delivery service instead of ending without a word.
        if (!userRequest) co_return;
        engine::Log::info(std::string(kLog) + assetName +
                          " is no longer in the bundle cache; asking the delivery service");
        staleHashes_.insert(assetName);
        co_await deliveryPath(assetName);
        co_return;
    }
    const bool taken = DownloadAssetBundle(assetName, cache->loadCached(assetName, *version), hash);
    if (userRequest) {
        userPacks_.erase(assetName);
        if (taken) {
            DownloadCompletedResult(assetName, true, true);
        } else {
            PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
            reportToUser(row ? row->Bundle_Id : 0, false);
        }
    }
}

bool PhotoAssetBundleManager::DownloadAssetBundle(const std::string& assetName,
                                                  const std::shared_ptr<engine::PackBundle>& bundle,
                                                  const std::string& hashString) {
    if (!bundle) {
        engine::Log::error("_downloadSize: TEST ELSE www error: the cached bundle " + assetName +
                           " could not be loaded");
        return false;
    }
    if (auto* prefs = engine().service<engine::Preferences>()) {
        prefs->setString(assetName + "_hash", hashString);
    }
    dictDownloadedBundles.emplace(assetName, bundle);
    // The loaded packs' pictures and clips take part in this release.
    if (auto* resources = engine().service<engine::Resources>()) resources->releaseUnused();
    return true;
}

engine::Co PhotoAssetBundleManager::ShowProgress(std::shared_ptr<engine::PackRequest> bundleRequest,
                                                 std::string assetName) {
    while (!bundleRequest->isDone()) {
        // While a parent's request runs the value follows it, else the running start-time one.
        if (userPacks_.empty() || userPacks_.count(assetName)) {
            // Halves go to the even neighbour (0.125 shows 12, 0.375 shows 38).
            downloadingProgress =
                static_cast<float>(std::nearbyint(bundleRequest->progress() * 100));
        }
        co_await engine::waitForSeconds(kSampleEvery);
    }
}

void PhotoAssetBundleManager::onPackDone(const std::string& assetName,
                                         const std::shared_ptr<engine::PackRequest>& request,
                                         bool success) {
    success = request->error() == engine::PackError::None;
    if (success && request->bundle() && !dictDownloadedBundles.count(assetName)) {
        dictDownloadedBundles.emplace(assetName, request->bundle());
    }
    if (success && staleHashes_.erase(assetName)) {
        if (auto* prefs = engine().service<engine::Preferences>())
            prefs->deleteKey(assetName + "_hash");
    }
    inFetch_.erase(assetName);
    const bool user = userPacks_.erase(assetName) > 0;
    DownloadCompletedResult(assetName, success, user);
    if (userPacks_.empty()) IsCalledFromDownload = false;
}

void PhotoAssetBundleManager::DownloadCompletedResult(const std::string& assetName,
                                                      bool isSuccessfullyDownload,
                                                      bool IsCalledFromDownloadResult) {
    PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
    const int id = row ? row->Bundle_Id : 0;
    if (row) row->isStartBundleDownload = false;
    if (!isSuccessfullyDownload) {
        OnPhotoBundleDownloadCompleted.get().raise(id, false);
        return;
    }
    if (row) {
        row->isBundleDownloaded = true;
        row->isBundleAlreadyDownload = true;
        ObjectsCategoriesManager::Instance()->setSingleBundleIsDownloaded(
            static_cast<int>(row - lstPhotoBundleDataDetails.data()));
    }
    if (IsCalledFromDownloadResult) {
        if (auto* prefs = engine().service<engine::Preferences>()) {
            prefs->setString(kDownloadedIdsKey,
                             DownloadedIdList::append(
                                 prefs->getString(kDownloadedIdsKey, kDefaultDownloadedIds), id));
        }
        startCoroutine(kLoader, FillPhotoDownloadBundleFromCache());
    }
    if (OnPhotoBundleDownloadCompleted.get().count() > 0) {
        InputController::Instance()->DisableInputForDelay(0.5);
        OnPhotoBundleDownloadCompleted.get().raise(id, true);
    }
}

// ---- a parent's request ----

void PhotoAssetBundleManager::DownloadAssetFromServer(int assetId) {
    PhotoDownloadAssetBundleDetails* row = rowOfId(assetId);
    if (!row) {
        engine::Log::error(std::string(kLog) + "no photo category with the id " +
                           std::to_string(assetId));
        reportToUser(assetId, false);
        return;
    }
    startUserRequest(row->BundleAssetName);
}

void PhotoAssetBundleManager::DownloadAssetFromServer(const std::string& assetName) {
    startUserRequest(assetName);
}

void PhotoAssetBundleManager::startUserRequest(const std::string& asked) {
    downloadingProgress = 0;
    IsCalledFromDownload = true;
    userPacks_.insert(asked);
    // A request for a pack in fetch joins it: that request's completion is the parent's.
    if (inFetch_.count(asked)) return;
    startLoadCall(asked, true);
}

void PhotoAssetBundleManager::reportToUser(int id, bool ok) {
    if (userPacks_.empty()) IsCalledFromDownload = false;
    if (ok && OnPhotoBundleDownloadCompleted.get().count() > 0) {
        InputController::Instance()->DisableInputForDelay(0.5);
    }
    OnPhotoBundleDownloadCompleted.get().raise(id, ok);
}

// ---- look-ups ----

std::shared_ptr<engine::Sprite> PhotoAssetBundleManager::getSpriteFromDownloadAsset(
    const std::string& PhotoName, const std::string& AssetBundleName) {
    if (isDefaultBundle(AssetBundleName)) {
        auto* resources = engine().service<engine::Resources>();
        const std::string path = "Sprites/Gameplay/" + AssetBundleName + "/" + PhotoName;
        if (!resources || !resources->exists(path)) return nullptr;
        return resources->cached<engine::Sprite>(path, [&]() -> std::shared_ptr<engine::Sprite> {
            auto bytes = resources->bytes(path);
            if (!bytes) return nullptr;
            auto texture = engine::decodeImage(**bytes, path);  // logs a picture that fails
            return texture ? engine::Sprite::create(*texture, PhotoName) : nullptr;
        });
    }
    auto found = dictDownloadedBundles.find(AssetBundleName);
    return found == dictDownloadedBundles.end()
               ? nullptr
               : found->second->loadSprite(PhotoName + ".jpg").shared();
}

std::shared_ptr<const engine::AudioClip> PhotoAssetBundleManager::getAudioFromDownloadAsset(
    const std::string& PhotoName, const std::string& AssetBundleName) {
    if (isDefaultBundle(AssetBundleName)) {
        const auto& english = AudioLinks::englishSound.get();
        return english ? english(PhotoName) : nullptr;
    }
    auto found = dictDownloadedBundles.find(AssetBundleName);
    return found == dictDownloadedBundles.end() ? nullptr
                                                : found->second->loadClip(PhotoName).shared();
}

std::shared_ptr<const engine::AudioClip> PhotoAssetBundleManager::getAudioVoiceFromDownloadAsset(
    const std::string& PhotoNameVoice, const std::string& AssetBundleName) {
    if (isDefaultBundle(AssetBundleName)) {
        const auto& voice = AudioLinks::objectVoice.get();
        return voice ? voice(PhotoNameVoice) : nullptr;
    }
    auto found = dictDownloadedBundles.find(AssetBundleName);
    return found == dictDownloadedBundles.end() ? nullptr
                                                : found->second->loadClip(PhotoNameVoice).shared();
}
