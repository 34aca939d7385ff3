/*
 * Keeps the table of photo categories and hands out their pictures and clips, from the app's own
 * resources or from loaded packs. onEnable builds the table, start runs the loader over the ids on
 * record, and a parent's request goes through startUserRequest into the same PackLoadCall. That
 * call works back on this manager through its hooks: rows change state, the id list in preferences
 * grows and OnPhotoBundleDownloadCompleted is raised. The look-ups start no load themselves, so a
 * pack has to be in dictDownloadedBundles before they find anything in it.
 */
#include "content/packs/PhotoAssetBundleManager.h"

#include <algorithm>
#include <array>

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/AssetBundleManager.h"
#include "content/packs/DownloadedIdList.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackBundle.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Sprite.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DeviceProfile.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/InstanceClaim.h"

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
// One name for both starts of the loader, at startup and after a parent's download.
constexpr const char* kLoader = "FillPhotoDownloadBundleFromCache";

// The names isDefaultBundle accepts. Four of them are the pack names of ids 1 to 4 in kPhotoRows;
// "Animals_PhoneMode" has no row there.
constexpr std::array<const char*, 5> kBuiltInBundles{"Animals_PhoneMode", "Common Words",
                                                     "Domestic Animals", "Fruits", "Vegetables"};

}  // namespace

void PhotoAssetBundleManager::awake() {
    if (!claimInstance(Instance, this)) {
        // onEnable and start return on this flag, so a second copy builds no table and runs no
        // loader over the shared id list.
        discarded_ = true;
        return;
    }
    bindMethod("CheckForInternetContinuous", [this] { CheckForInternetContinuous(); });
}

bool PhotoAssetBundleManager::IsInternetAvailable() const {
    return AssetBundleManager::IsInternetAvailable(*this);
}

void PhotoAssetBundleManager::CheckForInternetContinuous() {
    AssetBundleManager::CheckForInternetContinuous(*this);
}

void PhotoAssetBundleManager::onEnable() {
    if (discarded_) return;
    // Built once: the manager stays shown for the whole run.
    if (!lstPhotoBundleDataDetails.empty()) return;
    // Ids up to this one are built in, and the loader skips them. It belongs with the `id <= 4` in
    // makePhotoTable and the four texts removed in recordedPacks; a change to one needs the others
    // changed too.
    DefaultVideo = 4;
    lstPhotoBundleDataDetails = makePhotoTable();
}

std::vector<PhotoDownloadAssetBundleDetails> PhotoAssetBundleManager::makePhotoTable() {
    std::vector<PhotoDownloadAssetBundleDetails> table;
    // The id is the position in kPhotoRows counted from 1: "wild_animals_pack_1" is fifth and gets
    // 5. Preferences store these ids, so a new row belongs at the end; one put in the middle would
    // make saved ids mean other packs.
    int id = 1;
    for (const auto& [category, pack] : kPhotoRows) {
        table.emplace_back(id, category, pack, "Part1", false, id <= 4);
        ++id;
    }
    return table;
}

bool PhotoAssetBundleManager::isDefaultBundle(std::string_view AssetBundleName) {
    // An item without a pack (a video's name, say) is spoken from the shipped sound packs.
    return AssetBundleName.empty() || std::find(kBuiltInBundles.begin(), kBuiltInBundles.end(),
                                                AssetBundleName) != kBuiltInBundles.end();
}

std::string PhotoAssetBundleManager::getBundleName(const std::string& CategoryName,
                                                   const std::string& CategoryPart) const {
    for (const PhotoDownloadAssetBundleDetails& row : lstPhotoBundleDataDetails) {
        // Both texts have to match exactly, and the first such row wins.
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
    // A missing device profile counts as a release build, so the setting is still read.
    if (config && !(device && device->isDebugBuild())) {
        BundlePackURL = config->get(kBundlePackUrlSetting);
    }
    startCoroutine(kLoader, FillPhotoDownloadBundleFromCache());
}

void PhotoAssetBundleManager::onDestroy() {}

// The result points into lstPhotoBundleDataDetails and is null when no row has the pack. Adding or
// removing rows could leave it dangling, so it is looked up anew for each use.
PhotoDownloadAssetBundleDetails* PhotoAssetBundleManager::rowOfPack(std::string_view assetName) {
    return rowWithPack(lstPhotoBundleDataDetails, assetName);
}

PhotoDownloadAssetBundleDetails* PhotoAssetBundleManager::rowOfId(int id) {
    return rowWithId(lstPhotoBundleDataDetails, id);
}

// ---- the start-time loader ----

engine::Co PhotoAssetBundleManager::FillPhotoDownloadBundleFromCache() {
    // recordedPacks runs again for each pass, so ids stored in the meantime are picked up. After a
    // pass the rows are brought up to date before the categories manager is called.
    co_await loadCall_.loadRecorded(
        [this] { return recordedPacks(); },
        [this](const std::vector<std::string>& packs) {
            loadCall_.markLoaded(lstPhotoBundleDataDetails, packs);
            ObjectsCategoriesManager::Instance()->setIsDownloadFromAssetBundle();
        });
}

std::vector<std::string> PhotoAssetBundleManager::recordedPacks() {
    // Comes before the list is read, so the ids it adds belong to this very pass.
    loadCall_.recordInstalled(lstPhotoBundleDataDetails, kDownloadedIdsKey, kDefaultDownloadedIds,
                              DefaultVideo);
    auto* prefs = engine().service<engine::Preferences>();
    const std::string text =
        prefs ? prefs->getString(kDownloadedIdsKey, kDefaultDownloadedIds) : "";
    if (DownloadedIdList::isBlank(text)) return {};
    std::vector<std::string> entries = DownloadedIdList::split(text);
    for (const char* builtIn : {"1", "2", "3", "4"}) {
        // Takes out the first occurrence of each text; a repeated built-in id is caught by the
        // DefaultVideo test further down.
        if (auto f = std::find(entries.begin(), entries.end(), builtIn); f != entries.end())
            entries.erase(f);
    }
    // The categories the current child has on but cannot use yet load first.
    for (const std::string& active :
         DownloadedIdList::split(ObjectsCategoriesManager::Instance()->CurrentActiveCategoryList)) {
        // An active id that is not on record is passed over. Moving them to the front one at a
        // time reverses their order: entries 5,7,9 with 7,9 active become 7,5,9 and then 9,7,5.
        if (auto f = std::find(entries.begin(), entries.end(), active); f != entries.end()) {
            entries.erase(f);
            entries.insert(entries.begin(), active);
        }
    }
    std::vector<std::string> packs;
    for (int id : DownloadedIdList::ids(entries, kLog, kDownloadedIdsKey)) {
        if (id <= DefaultVideo) continue;
        // An id that no row carries is dropped here without a log line.
        if (PhotoDownloadAssetBundleDetails* row = rowOfId(id)) {
            // Says that the pack is on record, even before it is loaded; isBundleDownloaded
            // follows once it is.
            row->isBundleAlreadyDownload = true;
            packs.push_back(row->BundleAssetName);
        }
    }
    return packs;
}

// ---- the load call ----

PackLoadCall::Hooks PhotoAssetBundleManager::loadCallHooks() {
    // PackLoadCall calls the five hooks set here without testing them, so none may be left out.
    // withoutHash stays empty, which sends packs without a stored hash to the delivery service.
    PackLoadCall::Hooks hooks;
    hooks.idOf = [this](std::string_view pack) {
        PhotoDownloadAssetBundleDetails* row = rowOfPack(pack);
        // 0 cannot be mistaken for a row, as the table's ids start at 1.
        return row ? row->Bundle_Id : 0;
    };
    hooks.fetchStarted = [this](std::string_view pack) {
        if (PhotoDownloadAssetBundleDetails* row = rowOfPack(pack))
            row->isStartBundleDownload = true;
    };
    hooks.completed = [this](const std::string& pack, bool ok, bool userRequest) {
        DownloadCompletedResult(pack, ok, userRequest);
    };
    hooks.reportToUser = [this](int id, bool ok) { reportToUser(id, ok); };
    hooks.userRequestsEnded = [this] { IsCalledFromDownload = false; };
    return hooks;
}

void PhotoAssetBundleManager::DownloadCompletedResult(const std::string& assetName,
                                                      bool isSuccessfullyDownload,
                                                      bool IsCalledFromDownloadResult) {
    PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
    const int id = row ? row->Bundle_Id : 0;
    if (row) row->isStartBundleDownload = false;
    if (!isSuccessfullyDownload) {
        // A failure leaves the row's download flags and the id list alone, and raises the event
        // without pausing input.
        OnPhotoBundleDownloadCompleted.get().raise(id, false);
        return;
    }
    if (row) {
        row->isBundleDownloaded = true;
        row->isBundleAlreadyDownload = true;
        // Passes the row's index, not its id: the row with id 7 sits at index 6.
        ObjectsCategoriesManager::Instance()->setSingleBundleIsDownloaded(
            static_cast<int>(row - lstPhotoBundleDataDetails.data()));
    }
    // A pack the loader asked for came from the id list, so an id is stored for a parent's request
    // alone.
    if (IsCalledFromDownloadResult) {
        if (auto* prefs = engine().service<engine::Preferences>()) {
            // The pack stays downloaded for this run when the store cannot write (it logs).
            (void)prefs->setString(
                kDownloadedIdsKey,
                DownloadedIdList::append(prefs->getString(kDownloadedIdsKey, kDefaultDownloadedIds),
                                         id));
        }
        MutliDownloadTimerController::Instance()->UpdateDownloadAssetBundleDate();
        // Started after the id is stored, so the new pass reads it. If the loader is running
        // already, loadRecorded turns this into one more pass; packs in the map by then are passed
        // over.
        startCoroutine(kLoader, FillPhotoDownloadBundleFromCache());
    }
    // Without a listener the input is left alone; with one, it is disabled before the listeners
    // run.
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
        // Reports the asked id as failed, so a screen waiting for the event gets its answer
        // although no load call was started.
        reportToUser(assetId, false);
        return;
    }
    startUserRequest(row->BundleAssetName);
}

// The name is not checked against the table; for a pack without a row the completion event carries
// the id 0.
void PhotoAssetBundleManager::DownloadAssetFromServer(const std::string& assetName) {
    startUserRequest(assetName);
}

void PhotoAssetBundleManager::startUserRequest(const std::string& asked) {
    // Both values are set before the load call begins, because the call can end quickly for a pack
    // loaded already, and reportToUser then clears the flag.
    downloadingProgress = 0;
    IsCalledFromDownload = true;
    loadCall_.startUserRequest(asked);
}

void PhotoAssetBundleManager::reportToUser(int id, bool ok) {
    // Another request of the parent may still be running, and the flag stays up for it.
    // PackLoadCall takes the ended pack out of its set before calling here, so that pack does not
    // count.
    if (!loadCall_.userRequestRunning()) IsCalledFromDownload = false;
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
        // The pack name doubles as the folder: photo "Apple" of "Fruits" is looked for at
        // "Sprites/Gameplay/Fruits/Apple". A path that does not exist gives null before the sprite
        // cache is asked.
        const std::string path = "Sprites/Gameplay/" + AssetBundleName + "/" + PhotoName;
        if (!resources || !resources->exists(path)) return nullptr;
        return resources->cached<engine::Sprite>(path, [&]() -> std::shared_ptr<engine::Sprite> {
            auto bytes = resources->bytes(path);
            if (!bytes) return nullptr;
            auto texture = engine::decodeImage(**bytes, path);  // logs a picture that fails
            return texture ? engine::Sprite::create(*texture, PhotoName) : nullptr;
        });
    }
    // Pictures in a pack are asked for with ".jpg" added, while the clips below go by the bare
    // name. A pack that is not loaded gives null.
    auto found = dictDownloadedBundles.find(AssetBundleName);
    return found == dictDownloadedBundles.end()
               ? nullptr
               : found->second->loadSprite(PhotoName + ".jpg").shared();
}

std::shared_ptr<const engine::AudioClip> PhotoAssetBundleManager::getAudioFromDownloadAsset(
    const std::string& PhotoName, const std::string& AssetBundleName) {
    if (isDefaultBundle(AssetBundleName)) {
        // The link may be unset, so it is tested before the call; the caller then gets null and
        // has to cope with having no clip.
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
        // For built-in items the object voice comes through a link of its own, apart from the
        // English names. Within a downloaded pack both are clips of the same bundle, told apart by
        // the name the caller passes.
        const auto& voice = AudioLinks::objectVoice.get();
        return voice ? voice(PhotoNameVoice) : nullptr;
    }
    auto found = dictDownloadedBundles.find(AssetBundleName);
    return found == dictDownloadedBundles.end() ? nullptr
                                                : found->second->loadClip(PhotoNameVoice).shared();
}
