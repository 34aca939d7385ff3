#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/packs/PackLoadCall.h"
#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class PackBundle;
class PackRequest;
class Sprite;
}  // namespace engine

// The rhymes library: the table of the 23 nursery rhymes, each a content pack with the sung
// rhyme and its picture. Rhyme 1 is built in: its pack is asked for at every start and it
// counts as available from the start; the others are downloaded when a parent asks and can be
// deleted again. It also keeps what the rhyme screens share: the current child's favourites,
// the player's play list, the toy phone's random pool, which rhyme plays and from which list,
// and whether a download must first pass the parental gate.
class RhymesAssetBundleManager : public engine::Component {
  public:
    // One entry of the player's play list.
    struct DisplayRhymesDetails {
        DisplayRhymesDetails(std::int32_t _PlayIndex, std::string _Rhymesname,
                             std::string _RhymesNameForSound)
            : PlayIndex(_PlayIndex),
              RhymesDisplayname(std::move(_Rhymesname)),
              RhymesNameForSound(std::move(_RhymesNameForSound)) {}

        std::int32_t PlayIndex;          // the rhyme's id
        std::string RhymesDisplayname;   // its title
        std::string RhymesNameForSound;  // its pack name
    };

    static inline engine::ClassWide<engine::Ref<RhymesAssetBundleManager>> Instance;
    static inline engine::ClassWide<engine::Event<int, bool>> OnRhymesBundleDownloadCompleted;

    static constexpr const char* kDownloadedIdsKey = "RhymesBundleDownloadDataDetails";
    static constexpr const char* kPlayableIdsKey = "UserEnableRhymesBundleIdToPlay";
    static constexpr const char* kDefaultIds = "1";
    static constexpr const char* kFavoritesKey = "favoriteRhymesList";
    // The setting that holds the rhymes web folder of the older bundle cache (never fetched).
    static constexpr const char* kBundlePackUrlSetting = "RhymesBundlePackURL";

    bool isOpenParentSectionForDownloadRhymes = true;
    std::string BundlePackURL;
    // A parent's request is running.
    bool IsCalledFromDownload = false;
    std::map<std::string, std::shared_ptr<engine::PackBundle>> dictDownloadedBundles;
    std::vector<PhotoDownloadAssetBundleDetails> lstRhymesBundleDataDetails;
    float downloadingProgress = 0;
    int DefaultRhymesBundle = 1;
    // A delivery request of a rhyme runs (a parent's or a start-time one).
    bool DownloadRunning = false;
    bool isCheckDownloadedRhymes = false;
    int defaultID = 1;
    // Whether the load that the last completion event reports was a parent's download (a
    // start-up reload is not); set just before the event is raised.
    bool CompletedForParent = false;
    std::int32_t CurrentPlayID = 0;
    std::string CurrentPlayRhymesType;  // "all" or "favorite"
    std::vector<std::int32_t> favoriteRhymesLst;
    std::vector<DisplayRhymesDetails> lstOfPlayRhymes;
    // The toy phone's rhymes not played since the last refill, as id texts.
    std::vector<std::string> lstRandomPlayRhymes;

    static RhymesAssetBundleManager* instance() { return Instance.get().get(); }

    // A parent's request by pack name or by id; an id the table lacks is logged and reported
    // as failed.
    void DownloadAssetFromServer(const std::string& assetName);
    void DownloadAssetFromServer(int assetId);
    // Deletes a downloaded rhyme other than rhyme 1 (refused for rhyme 1 and ids the table
    // lacks): favourite, flags, the id list, the loaded pack, its "_hash" and the pack on the
    // device.
    void deleteRhymesBundle(int CurrentRhymesId);

    bool isDefault(int rhymesID) const { return rhymesID == defaultID; }
    bool isDownloadedRhyme(int rhymesID) const;
    bool isLoadDownloadedRhyme(int rhymesID) const;
    bool isShowRhymesDownloadIcon(int ID) const;
    bool isShowRhymesDownloadingIcon(int ID) const;
    bool isDownloadingRunning() const { return DownloadRunning; }
    // Online means carrier data or a local network.
    bool IsInternetAvailable() const;
    // The repeating connection check (nothing starts it on this library): offline while the
    // sound packs' loading indicator is shown, it flags the internet error there and stops.
    void CheckForInternetContinuous();

    // Favourites of the current child; every change is saved to the child's file at once.
    bool isCurrentRhymeFavorite(int rhymesId) const;
    void addFavoriteRhymesinMyList(int rhymesId);
    void removeFavoriteRhymesfromMyList(int rhymesId);
    void saveRhymesUpdatedData();
    void LoadUserFavList();
    // Loads the favourites and drops those of rhymes not on record (neither rhyme 1 nor
    // downloaded in an earlier run or this one); a pack that has not loaded keeps its
    // favourite.
    void setUserFavoriteRhymesList();
    void onLoadChildData();

    // The play list: every downloaded rhyme in table order.
    void LoadRhymesDetailforPlay();
    // The clip, picture and title at a play-list position; none outside the list or when the
    // pack is not loaded.
    std::shared_ptr<const engine::AudioClip> getAudioFromIndex(int CurrentRhymesIndex);
    std::shared_ptr<engine::Sprite> getSpriteFromIndex(int CurrentRhymesIndex);
    std::string getCurrentRhymesName(int CurrentRhymesIndex) const;
    int getCurrentIndexFromDisplayRhymesDetailsList() const;
    // Takes a rhyme id: the pack name of its row, none when the table lacks it.
    std::optional<std::string> getCurrentRhymesBundlenameFromIndex(int CurrentRhymesIndex) const;

    // The toy phone's pool: refilled from "UserEnableRhymesBundleIdToPlay" (ids the table
    // lacks and unreadable entries left out; "1" alone when nothing is left), drawn from at
    // random without repeats.
    void resetRandomPlayRhymesList();
    const PhotoDownloadAssetBundleDetails* getCurrentRhymesDetailsForMode();
    // The clip and picture of a rhyme by id; none for an id the table lacks or a pack not
    // loaded.
    std::shared_ptr<const engine::AudioClip> getAudioFromDownloadAsset(int CurrentRhymesId);
    std::shared_ptr<engine::Sprite> getSpriteFromDownloadAsset(int CurrentRhymesId);

    // The 23 rows, rhyme 1 downloaded.
    static std::vector<PhotoDownloadAssetBundleDetails> makeRhymesTable();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    engine::Co LoadDefaultRhymesBundle();
    void SetDownloadedBundlePropertlyAtLoad();
    engine::Co FillRhymesDownloadBundleFromCache();
    void DownloadCompletedResult(const std::string& assetName, bool isSuccessfullyDownload,
                                 bool IsCalledFromDownloadResult);

    // The packs on record to load, in list order.
    std::vector<std::string> recordedPacks() const;
    // The ids of a comma list above the built-in limit that the table has.
    std::vector<int> recordedIds(const std::string& text) const;
    void startUserRequest(const std::string& asked);
    void reportToUser(int id, bool ok);
    void raiseCompleted(int id, bool ok);
    // Appends the id to a stored id list unless the list holds it.
    void recordId(const char* key, int id);
    PackLoadCall::Hooks loadCallHooks();
    const PhotoDownloadAssetBundleDetails* rowOfPack(std::string_view assetName) const;
    PhotoDownloadAssetBundleDetails* rowOfPack(std::string_view assetName);
    const PhotoDownloadAssetBundleDetails* rowOfId(int id) const;
    PhotoDownloadAssetBundleDetails* rowOfId(int id);
    engine::PackBundle* loadedPack(const std::string& pack) const;
    // The favourite ids of a child value; entries that hold no id above 0 are skipped.
    static std::vector<int> favoriteIds(const std::string& text);

    bool discarded_ = false;
    PackLoadCall loadCall_{*this, "RhymesAssetBundleManager: ", dictDownloadedBundles,
                           downloadingProgress, loadCallHooks()};
};
