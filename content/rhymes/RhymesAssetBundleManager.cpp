/*
 * Ties one table of rhymes to three stores: the id lists in the preferences, the loaded packs in
 * dictDownloadedBundles and the current child's favourites. Setup runs through awake, onEnable and
 * start: the shared instance is claimed, the table is built, then coroutines load the built-in
 * pack and the packs on record. A parent's request goes out through loadCall_, whose hooks come
 * back here to set the row flags, record the id and raise the completion event. Screens look rows
 * up by id and get a clip or picture only while its pack is in the map.
 */
#include "content/rhymes/RhymesAssetBundleManager.h"

#include <algorithm>
#include <array>

#include "content/packs/AssetBundleManager.h"
#include "content/packs/DownloadedIdList.h"
#include "content/packs/GoogleAssetBundleManager.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackRequest.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/services/AppConfig.h"
#include "engine/services/DeviceProfile.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/InstanceClaim.h"

namespace {

// Title and pack name, by id from 1; rhyme 1 is built in.
constexpr std::array<std::pair<const char*, const char*>, 23> kRhymeRows{{
    {"Twinkle, Twinkle, Little Star", "twinkle_twinkle_little_star"},
    {"ABC Alphabet Song", "abcd_song"},
    {"Humpty Dumpty Sat on a Wall", "humpty_dumpty"},
    {"Five Little Ducks", "five_little_ducks"},
    {"The Wheels on the Bus", "the_wheels_on_the_bus"},
    {"Rain, Rain, Go Away", "rain_rain_go_away"},
    {"Hickory Dickory Dock", "hickory_dickory_dock"},
    {"The Muffin Man", "the_muffin_man"},
    {"Miss Polly had a Dolly", "miss_polly_had_a_dolly"},
    {"Mary Had A Little Lamb", "mary_had_a_little_lamb"},
    {"Three Blind Mice", "three_blind_mice"},
    {"This Old Man He Played One", "this_old_man_he_played_one"},
    {"London Bridge Is Falling Down", "london_bridge_is_falling_down"},
    {"Itsy Bitsy Spider", "itsy_bitsy_spider"},
    {"Old MacDonald Had a Farm", "old_macdonald_had_a_farm"},
    {"Five Little Monkeys Jumping", "five_little_monkeys_jumping"},
    {"Row Row Row Your Boat", "row_row_row_your_boat"},
    {"Hush Little Baby", "hush_little_baby"},
    {"Bingo", "bingo"},
    {"Five Little Speckled Frogs", "five_little_speckled_frogs"},
    {"Alphabet Song", "alphabet_song"},
    {"Johny Johny Yes Papa", "johny_johny_yes_papa"},
    {"Head, Shoulders, Knees & Toes", "head_shoulders_knees_and_toes"},
}};

constexpr const char* kLog = "RhymesAssetBundleManager: ";
// Both places that load the recorded packs, start and a finished parent's download, start the
// coroutine under this one name.
constexpr const char* kLoader = "FillRhymesDownloadBundleFromCache";
// Seconds between an event that makes the favourites stale and reading them from the child's
// settings.
constexpr double kFavoritesDelay = 0.2;

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// A second copy of the component loses the claim and marks itself discarded, which makes onEnable
// and start return at once. The names bound below are the ones invoke uses, so they must match its
// strings exactly.
void RhymesAssetBundleManager::awake() {
    if (!claimInstance(Instance, this)) {
        discarded_ = true;
        return;
    }
    bindMethod("CheckForInternetContinuous", [this] { CheckForInternetContinuous(); });
    bindMethod("LoadUserFavList", [this] { LoadUserFavList(); });
    bindMethod("setUserFavoriteRhymesList", [this] { setUserFavoriteRhymesList(); });
}

// The table has to exist before the random pool is refilled: the pool accepts only ids that
// rowOfId finds, so with an empty table every stored id would be dropped and only "1" would be
// left.
void RhymesAssetBundleManager::onEnable() {
    if (discarded_) return;
    // Joined with this as the owner, which is what lets onDisable remove the handler by owner
    // alone.
    MultiUserController::onLoadChildData->join([this] { onLoadChildData(); }, this);
    DefaultRhymesBundle = 1;
    // Built once: the library stays shown for the whole run.
    if (lstRhymesBundleDataDetails.empty()) lstRhymesBundleDataDetails = makeRhymesTable();
    resetRandomPlayRhymesList();
    invoke("LoadUserFavList", kFavoritesDelay);
}

void RhymesAssetBundleManager::onDisable() {
    MultiUserController::onLoadChildData->leaveAll(this);
}

// An id is simply the row's position in kRhymeRows plus one, so "bingo" in the 19th row gets 19.
// Stored id lists and favourites refer to these numbers: add new rhymes at the end, since
// inserting or reordering rows would make saved ids point at other rhymes.
std::vector<PhotoDownloadAssetBundleDetails> RhymesAssetBundleManager::makeRhymesTable() {
    std::vector<PhotoDownloadAssetBundleDetails> table;
    int id = 1;
    for (const auto& [title, pack] : kRhymeRows) {
        table.emplace_back(id, title, pack, "Part1", false, id == 1);
        ++id;
    }
    return table;
}

// Needs the table that onEnable builds. The recorded rows are flagged before the loader coroutine
// starts, so a rhyme counts as on record even while its pack is still loading.
void RhymesAssetBundleManager::start() {
    if (discarded_) return;
    // Release builds use the fixed rhymes folder; debug builds keep the stage's value.
    const auto* device = engine().service<engine::DeviceProfile>();
    // A missing device profile counts as a release build; a missing config leaves the folder as it
    // is.
    const auto* config = engine().service<engine::AppConfig>();
    if (config && !(device && device->isDebugBuild())) {
        BundlePackURL = config->get(kBundlePackUrlSetting);
    }
    startCoroutine("LoadDefaultRhymesBundle", LoadDefaultRhymesBundle());
    SetDownloadedBundlePropertlyAtLoad();
    IsCalledFromDownload = false;
    startCoroutine(kLoader, FillRhymesDownloadBundleFromCache());
}

// ---- rows ----

// The const look-ups hand out the library's own rows read-only.
const PhotoDownloadAssetBundleDetails* RhymesAssetBundleManager::rowOfPack(
    std::string_view assetName) const {
    // The cast picks the non-const overload; without it this call would resolve to this same
    // function and recurse without end.
    return const_cast<RhymesAssetBundleManager*>(this)->rowOfPack(assetName);
}

// The result points into lstRhymesBundleDataDetails, so it holds only as long as that vector is
// not refilled or resized.
PhotoDownloadAssetBundleDetails* RhymesAssetBundleManager::rowOfPack(std::string_view assetName) {
    return rowWithPack(lstRhymesBundleDataDetails, assetName);
}

const PhotoDownloadAssetBundleDetails* RhymesAssetBundleManager::rowOfId(int id) const {
    return const_cast<RhymesAssetBundleManager*>(this)->rowOfId(id);
}

PhotoDownloadAssetBundleDetails* RhymesAssetBundleManager::rowOfId(int id) {
    return rowWithId(lstRhymesBundleDataDetails, id);
}

// The map keeps the ownership. The raw pointer must not be stored, because deleteRhymesBundle
// drops the entry and unloads the pack.
engine::PackBundle* RhymesAssetBundleManager::loadedPack(const std::string& pack) const {
    auto found = dictDownloadedBundles.find(pack);
    return found == dictDownloadedBundles.end() ? nullptr : found->second.get();
}

// Tells whether the rhyme can be played in this run. A rhyme that is only on record from an
// earlier run does not count until its pack has loaded.
bool RhymesAssetBundleManager::isDownloadedRhyme(int rhymesID) const {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(rhymesID);
    return row && row->isBundleDownloaded;
}

// The wider test: true as soon as the id is on record, even if the pack has not loaded. Pruning
// the favourites relies on this one.
bool RhymesAssetBundleManager::isLoadDownloadedRhyme(int rhymesID) const {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(rhymesID);
    return row && row->isBundleAlreadyDownload;
}

// An id without a row shows the download icon. For a known rhyme the icon gives way to the
// downloading icon while a fetch runs and disappears once the pack is there.
bool RhymesAssetBundleManager::isShowRhymesDownloadIcon(int ID) const {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(ID);
    return !row || !(row->isBundleDownloaded || row->isStartBundleDownload);
}

bool RhymesAssetBundleManager::isShowRhymesDownloadingIcon(int ID) const {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(ID);
    return row && row->isStartBundleDownload;
}

bool RhymesAssetBundleManager::IsInternetAvailable() const {
    return AssetBundleManager::IsInternetAvailable(*this);
}

void RhymesAssetBundleManager::CheckForInternetContinuous() {
    AssetBundleManager::CheckForInternetContinuous(*this);
}

// ---- start ----

engine::Co RhymesAssetBundleManager::LoadDefaultRhymesBundle() {
    // Only the pack goes into the map: no flag, progress or event, so a failure leaves the
    // built-in rhyme without its clip and picture for this run.
    for (int i = 0;
         i < DefaultRhymesBundle && i < static_cast<int>(lstRhymesBundleDataDetails.size()); ++i) {
        // Index i is the row of id i + 1, so a limit of 1 fetches just row 0,
        // "twinkle_twinkle_little_star". The lambda takes its own copy of the name.
        const std::string pack = lstRhymesBundleDataDetails[i].BundleAssetName;
        // Named first: a closure built inside a co_await operand is freed twice by gcc 12.
        GoogleAssetBundleManager::Callback loaded =
            [this, pack](const std::shared_ptr<engine::PackRequest>& r, bool ok) {
                if (ok && r->bundle() && !dictDownloadedBundles.count(pack))
                    dictDownloadedBundles.emplace(pack, r->bundle());
            };
        co_await GoogleAssetBundleManager::fetchPack(*this, pack, loaded);
    }
    co_await engine::nextFrame();
}

// With the limit at 1, the list "1,4,99" gives just 4: 1 is built in and 99 has no row. Each id
// returned is sure to have a row, and the callers dereference rowOfId without a check because of
// that.
std::vector<int> RhymesAssetBundleManager::recordedIds(const std::string& text) const {
    if (DownloadedIdList::isBlank(text)) return {};
    std::vector<int> ids;
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text))) {
        if (id > DefaultRhymesBundle && rowOfId(id)) ids.push_back(id);
    }
    return ids;
}

// Sets only the on-record flag. isBundleDownloaded stays as it was, so the play list does not
// offer the rhyme before its pack has loaded.
void RhymesAssetBundleManager::SetDownloadedBundlePropertlyAtLoad() {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) return;
    for (int id : recordedIds(prefs->getString(kDownloadedIdsKey, kDefaultIds)))
        rowOfId(id)->isBundleAlreadyDownload = true;
}

std::vector<std::string> RhymesAssetBundleManager::recordedPacks() const {
    // Comes before the preferences are read, as it is handed the same key: whatever it stores
    // there is then part of the result.
    loadCall_.recordInstalled(lstRhymesBundleDataDetails, kDownloadedIdsKey, kDefaultIds,
                              DefaultRhymesBundle);
    auto* prefs = engine().service<engine::Preferences>();
    std::vector<std::string> packs;
    if (!prefs) return packs;
    for (int id : recordedIds(prefs->getString(kDownloadedIdsKey, kDefaultIds)))
        packs.push_back(rowOfId(id)->BundleAssetName);
    return packs;
}

engine::Co RhymesAssetBundleManager::FillRhymesDownloadBundleFromCache() {
    // The list is passed as a function and not as a finished vector, so it is worked out when the
    // loader asks for it and includes an id recorded just before.
    co_await loadCall_.loadRecorded([this] { return recordedPacks(); },
                                    [this](const std::vector<std::string>& packs) {
                                        loadCall_.markLoaded(lstRhymesBundleDataDetails, packs);
                                        // Once per run, after the first loading: the favourites of
                                        // rhymes not on record go.
                                        if (!isCheckDownloadedRhymes) {
                                            // Set before the delayed call, so the reload after a
                                            // later download does not schedule the check again.
                                            isCheckDownloadedRhymes = true;
                                            invoke("setUserFavoriteRhymesList", kFavoritesDelay);
                                        }
                                    });
}

// ---- the load call ----

PackLoadCall::Hooks RhymesAssetBundleManager::loadCallHooks() {
    // Runs in the initializer of loadCall_, the last member declared, so the members the lambdas
    // use already exist. The table is still empty then, which is why each lambda looks its row up
    // when called instead of keeping a pointer.
    PackLoadCall::Hooks hooks;
    // Real ids start at 1, so 0 can stand for a pack the table does not have.
    hooks.idOf = [this](std::string_view pack) {
        const PhotoDownloadAssetBundleDetails* row = rowOfPack(pack);
        return row ? row->Bundle_Id : 0;
    };
    hooks.fetchStarted = [this](std::string_view pack) {
        PhotoDownloadAssetBundleDetails* row = rowOfPack(pack);
        if (row) row->isStartBundleDownload = true;
        // Zero-based place in the table, for the log only: "five_little_ducks" with id 4 gives 3,
        // an unknown pack gives -1.
        const long position = row ? row - lstRhymesBundleDataDetails.data() : -1;
        engine::Log::info("AssetBundle Download : assetName  ::  " + std::string(pack) +
                          " :: " + std::to_string(position));
    };
    hooks.completed = [this](const std::string& pack, bool ok, bool userRequest) {
        DownloadCompletedResult(pack, ok, userRequest);
    };
    hooks.reportToUser = [this](int id, bool ok) { reportToUser(id, ok); };
    hooks.userRequestsEnded = [this] { IsCalledFromDownload = false; };
    hooks.deliveryRunning = [this](bool running) { DownloadRunning = running; };
    hooks.requestEnded = [](const std::string& pack, const engine::PackRequest& request, bool ok,
                            bool userRequest) {
        engine::Log::info("AssetBundle Download : LoadRhymesBundle " + pack + ":" +
                          trueFalse(request.isDone()) + ":" +
                          std::string(engine::packStatusName(request.status())) + ":" +
                          std::string(engine::packErrorName(request.error())));
        engine::Log::info("AssetBundle Download : Result is " + pack + " ::: " + trueFalse(ok) +
                          " :: " + trueFalse(userRequest));
    };
    hooks.sampleParentsOnly = true;
    return hooks;
}

// Ends each load, a parent's or a start-up one. The started flag is cleared on failure too,
// otherwise the downloading icon would stay. A start-up load changes flags and raises the event
// but leaves the stored lists alone. An unknown pack is reported with id 0.
void RhymesAssetBundleManager::DownloadCompletedResult(const std::string& assetName,
                                                       bool isSuccessfullyDownload,
                                                       bool IsCalledFromDownloadResult) {
    PhotoDownloadAssetBundleDetails* row = rowOfPack(assetName);
    const int id = row ? row->Bundle_Id : 0;
    if (row) {
        row->isStartBundleDownload = false;
        if (isSuccessfullyDownload) {
            row->isBundleDownloaded = true;
            row->isBundleAlreadyDownload = true;
        }
    }
    // Only a rhyme of the table is recorded; a newly downloaded one may play on the toy phone
    // at once.
    if (isSuccessfullyDownload && IsCalledFromDownloadResult && row) {
        recordId(kDownloadedIdsKey, id);
        recordId(kPlayableIdsKey, id);
        // Must follow the recording of the playable id, since the pool is rebuilt from that stored
        // list. The rebuild also puts back rhymes already drawn.
        resetRandomPlayRhymesList();
        MutliDownloadTimerController::Instance()->UpdateDownloadAssetBundleDate();
        startCoroutine(kLoader, FillRhymesDownloadBundleFromCache());
    }
    CompletedForParent = IsCalledFromDownloadResult;
    raiseCompleted(id, isSuccessfullyDownload);
}

// A key not stored yet reads as "1", so the first download extends a list that already holds the
// built-in rhyme. Without preferences nothing is kept and the rhyme is known for this run only.
void RhymesAssetBundleManager::recordId(const char* key, int id) {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) return;
    const std::string text = prefs->getString(key, kDefaultIds);
    // An id already listed is not added again, so one delete takes it off for good.
    if (!DownloadedIdList::lists(text, id))
        (void)prefs->setString(key, DownloadedIdList::append(text, id));
}

// With no listener it returns before touching the input. On success the input is blocked for half
// a second before the listeners run; a failure leaves it free.
void RhymesAssetBundleManager::raiseCompleted(int id, bool ok) {
    auto& completed = OnRhymesBundleDownloadCompleted.get();
    if (completed.count() == 0) return;
    if (ok) InputController::Instance()->DisableInputForDelay(0.5);
    completed.raise(id, ok);
}

// ---- a parent's request ----

void RhymesAssetBundleManager::DownloadAssetFromServer(const std::string& assetName) {
    startUserRequest(assetName);
}

// An id without a row never reaches startUserRequest, so the progress and state of a request
// already running stay untouched. For id 99 the listeners get (99, false).
void RhymesAssetBundleManager::DownloadAssetFromServer(int assetId) {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(assetId);
    if (!row) {
        engine::Log::error(std::string(kLog) + "no rhyme with the id " + std::to_string(assetId));
        reportToUser(assetId, false);
        return;
    }
    startUserRequest(row->BundleAssetName);
}

// Progress and flag are set before the call goes out: if the answer came within the call, setting
// the flag afterwards would leave it on with no request running.
void RhymesAssetBundleManager::startUserRequest(const std::string& asked) {
    downloadingProgress = 0;
    IsCalledFromDownload = true;
    loadCall_.startUserRequest(asked);
}

// One answer may arrive while another parent's request is still running; the flag then stays on
// until that one ends.
void RhymesAssetBundleManager::reportToUser(int id, bool ok) {
    if (!loadCall_.userRequestRunning()) IsCalledFromDownload = false;
    CompletedForParent = true;
    raiseCompleted(id, ok);
}

// ---- deleting ----

void RhymesAssetBundleManager::deleteRhymesBundle(int CurrentRhymesId) {
    PhotoDownloadAssetBundleDetails* row = rowOfId(CurrentRhymesId);
    if (!row || isDefault(CurrentRhymesId)) {
        engine::Log::error(std::string(kLog) + "rhyme " + std::to_string(CurrentRhymesId) +
                           " cannot be deleted");
        return;
    }
    // Covers the current child's list only. Another child's favourite goes when
    // setUserFavoriteRhymesList runs for that child and finds the rhyme no longer on record.
    removeFavoriteRhymesfromMyList(CurrentRhymesId);
    // With all three flags off, isShowRhymesDownloadIcon is true again and the rhyme can be asked
    // for anew.
    row->isBundleDownloaded = false;
    row->isBundleAlreadyDownload = false;
    row->isStartBundleDownload = false;
    const std::string pack = row->BundleAssetName;
    auto* prefs = engine().service<engine::Preferences>();
    if (prefs) {
        const std::string before = prefs->getString(kDownloadedIdsKey, kDefaultIds);
        engine::Log::info("AssetBundle Download : Before Fill Rhymes DownloadBundle :: " + before);
        // Every occurrence goes, so the next start does not fetch the rhyme again.
        const std::string after = DownloadedIdList::without(before, CurrentRhymesId);
        (void)prefs->setString(kDownloadedIdsKey, after);
        engine::Log::info("AssetBundle Download : After Fill Rhymes DownloadBundle :: " + after);
    }
    // This second owner keeps the pack alive after the map entry is erased. The entry goes first,
    // so loadedPack cannot hand out a pack that is about to be unloaded.
    std::shared_ptr<engine::PackBundle> bundle;
    if (auto found = dictDownloadedBundles.find(pack); found != dictDownloadedBundles.end()) {
        bundle = found->second;
        dictDownloadedBundles.erase(found);
    }
    // The key is the pack name plus the suffix, for id 14 "itsy_bitsy_spider_hash".
    if (prefs) (void)prefs->deleteKey(pack + "_hash");
    if (GoogleAssetBundleManager* follower = GoogleAssetBundleManager::instance())
        follower->RemoveAssetBundle(pack);
    if (bundle) bundle->Unload(true);
}

// ---- favourites ----

std::vector<int> RhymesAssetBundleManager::favoriteIds(const std::string& text) {
    // Ids are not checked against the table here; one without a row is dropped later by the
    // pruning, as it is never on record.
    std::vector<int> ids;
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text))) {
        if (id > 0) ids.push_back(id);
    }
    return ids;
}

bool RhymesAssetBundleManager::isCurrentRhymeFavorite(int rhymesId) const {
    return std::find(favoriteRhymesLst.begin(), favoriteRhymesLst.end(), rhymesId) !=
           favoriteRhymesLst.end();
}

void RhymesAssetBundleManager::addFavoriteRhymesinMyList(int rhymesId) {
    if (!isCurrentRhymeFavorite(rhymesId)) favoriteRhymesLst.push_back(rhymesId);
    saveRhymesUpdatedData();
}

// Takes out every occurrence and saves even when the id was not listed.
void RhymesAssetBundleManager::removeFavoriteRhymesfromMyList(int rhymesId) {
    std::erase(favoriteRhymesLst, rhymesId);
    saveRhymesUpdatedData();
}

void RhymesAssetBundleManager::saveRhymesUpdatedData() {
    const engine::Status saved = MultiUserController::Instance()->SetCurrentChildModeValue(
        kFavoritesKey, DownloadedIdList::join(favoriteRhymesLst), true);
    if (!saved.ok()) engine::Log::error(std::string(kLog) + "the favourites were not saved");
}

// Merges instead of replacing: favourites added before the delayed call stay, and enabling the
// component again adds no duplicates. Nothing is pruned here.
void RhymesAssetBundleManager::LoadUserFavList() {
    const std::string text =
        MultiUserController::Instance()->GetCurrentChildValueString(kFavoritesKey);
    for (int id : favoriteIds(text)) {
        if (!isCurrentRhymeFavorite(id)) favoriteRhymesLst.push_back(id);
    }
}

// Example with only rhyme 4 on record and a stored "1,4,9": 1 stays as the built-in rhyme, 4
// stays, 9 is removed. If the preferences are missing or on defaults, all three stay.
void RhymesAssetBundleManager::setUserFavoriteRhymesList() {
    const std::string text =
        MultiUserController::Instance()->GetCurrentChildValueString(kFavoritesKey);
    // With the preferences on defaults the list of downloads is the default one, not the
    // device's: it never takes a child's favourite away.
    const auto* prefs = engine().service<engine::Preferences>();
    const bool mayPrune = prefs && !prefs->startedOnDefaults();
    for (int id : favoriteIds(text)) {
        if (!isCurrentRhymeFavorite(id)) favoriteRhymesLst.push_back(id);
        // A rhyme on record whose pack has not loaded (yet) keeps its favourite.
        if (mayPrune && !isDefault(id) && !isLoadDownloadedRhyme(id))
            removeFavoriteRhymesfromMyList(id);
    }
}

void RhymesAssetBundleManager::onLoadChildData() {
    // Emptied at once, so the previous child's favourites are not shown as the new child's during
    // the delay.
    favoriteRhymesLst.clear();
    // By then the new child's settings file is loaded.
    invoke("setUserFavoriteRhymesList", kFavoritesDelay);
}

// ---- the play list ----

void RhymesAssetBundleManager::LoadRhymesDetailforPlay() {
    // A snapshot: a download or delete made afterwards shows only when this runs again. Positions
    // are not ids: with rhymes 1 and 4 downloaded, position 1 is rhyme 4.
    lstOfPlayRhymes.clear();
    for (const PhotoDownloadAssetBundleDetails& row : lstRhymesBundleDataDetails) {
        if (row.isBundleDownloaded)
            lstOfPlayRhymes.emplace_back(row.Bundle_Id, row.CategoryName, row.BundleAssetName);
    }
}

std::shared_ptr<const engine::AudioClip> RhymesAssetBundleManager::getAudioFromIndex(
    int CurrentRhymesIndex) {
    if (CurrentRhymesIndex < 0 || CurrentRhymesIndex >= static_cast<int>(lstOfPlayRhymes.size()))
        return nullptr;
    // The clip carries the same name as its pack. An entry whose pack was deleted since the list
    // was built gives null.
    const std::string& pack = lstOfPlayRhymes[CurrentRhymesIndex].RhymesNameForSound;
    engine::PackBundle* bundle = loadedPack(pack);
    return bundle ? bundle->loadClip(pack).shared() : nullptr;
}

std::shared_ptr<engine::Sprite> RhymesAssetBundleManager::getSpriteFromIndex(
    int CurrentRhymesIndex) {
    if (CurrentRhymesIndex < 0 || CurrentRhymesIndex >= static_cast<int>(lstOfPlayRhymes.size()))
        return nullptr;
    const std::string& pack = lstOfPlayRhymes[CurrentRhymesIndex].RhymesNameForSound;
    engine::PackBundle* bundle = loadedPack(pack);
    // The picture is stored under the pack name with the extension, such as "bingo.png" in the
    // pack "bingo".
    return bundle ? bundle->loadSprite(pack + ".png").shared() : nullptr;
}

std::string RhymesAssetBundleManager::getCurrentRhymesName(int CurrentRhymesIndex) const {
    if (CurrentRhymesIndex < 0 || CurrentRhymesIndex >= static_cast<int>(lstOfPlayRhymes.size()))
        return "";
    return lstOfPlayRhymes[CurrentRhymesIndex].RhymesDisplayname;
}

// Turns the id of the playing rhyme into its place in the play list; -1 means the list does not
// hold it.
int RhymesAssetBundleManager::getCurrentIndexFromDisplayRhymesDetailsList() const {
    for (std::size_t i = 0; i < lstOfPlayRhymes.size(); ++i) {
        if (lstOfPlayRhymes[i].PlayIndex == CurrentPlayID) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> RhymesAssetBundleManager::getCurrentRhymesBundlenameFromIndex(
    int CurrentRhymesIndex) const {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(CurrentRhymesIndex);
    if (!row) return std::nullopt;
    return row->BundleAssetName;
}

// ---- the toy phone ----

void RhymesAssetBundleManager::resetRandomPlayRhymesList() {
    // A stored "1,4,99" fills the pool with "1" and "4". Without preferences the default text
    // gives "1" alone.
    lstRandomPlayRhymes.clear();
    auto* prefs = engine().service<engine::Preferences>();
    const std::string text = prefs ? prefs->getString(kPlayableIdsKey, kDefaultIds) : kDefaultIds;
    // Only ids of the table, in their plain decimal form, so that every draw can take its
    // entry out again.
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text))) {
        if (rowOfId(id)) lstRandomPlayRhymes.push_back(std::to_string(id));
    }
    // Guarantees at least one entry, which the random draw needs for a valid range.
    if (lstRandomPlayRhymes.empty()) lstRandomPlayRhymes.push_back(kDefaultIds);
}

const PhotoDownloadAssetBundleDetails* RhymesAssetBundleManager::getCurrentRhymesDetailsForMode() {
    if (lstRandomPlayRhymes.empty()) resetRandomPlayRhymesList();
    const int position = engine().random().range(0, static_cast<int>(lstRandomPlayRhymes.size()));
    // A copy, because the erase below destroys the list's own string while it is still being
    // compared.
    const std::string drawn = lstRandomPlayRhymes[position];
    const PhotoDownloadAssetBundleDetails* row = nullptr;
    if (std::optional<int> id = DownloadedIdList::parseId(drawn)) row = rowOfId(*id);
    lstRandomPlayRhymes.erase(
        std::find(lstRandomPlayRhymes.begin(), lstRandomPlayRhymes.end(), drawn));
    // Refilled right after the last entry is taken, so no rhyme repeats within a round, but the
    // last of one round may be the first of the next.
    if (lstRandomPlayRhymes.empty()) resetRandomPlayRhymesList();
    return row;
}

// Works by id and so does not depend on the play list having been built.
std::shared_ptr<const engine::AudioClip> RhymesAssetBundleManager::getAudioFromDownloadAsset(
    int CurrentRhymesId) {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(CurrentRhymesId);
    engine::PackBundle* bundle = row ? loadedPack(row->BundleAssetName) : nullptr;
    // A bundle is found only when there is a row, so testing the bundle covers both pointers.
    return bundle ? bundle->loadClip(row->BundleAssetName).shared() : nullptr;
}

std::shared_ptr<engine::Sprite> RhymesAssetBundleManager::getSpriteFromDownloadAsset(
    int CurrentRhymesId) {
    const PhotoDownloadAssetBundleDetails* row = rowOfId(CurrentRhymesId);
    engine::PackBundle* bundle = row ? loadedPack(row->BundleAssetName) : nullptr;
    return bundle ? bundle->loadSprite(row->BundleAssetName + ".png").shared() : nullptr;
}
