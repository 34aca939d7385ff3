#pragma once

#include <map>
#include <memory>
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
class Sprite;
}  // namespace engine

// The photo content manager: the table of the 18 picture categories (four built in, fourteen
// content packs), the packs loaded in this run, the reload at start of every pack downloaded
// before, a parent's download of one category with its progress, and the look-ups of an
// item's picture, name clip and voice clip.
class PhotoAssetBundleManager : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<PhotoAssetBundleManager>> Instance;
    static inline engine::ClassWide<engine::Event<int, bool>> OnPhotoBundleDownloadCompleted;
    static inline engine::ClassWide<engine::Event<std::string>> OnPhotoBundleDownloadLoaded;

    static constexpr const char* kDownloadedIdsKey = "PhotoBundleDownloadDataDetails";
    static constexpr const char* kDefaultDownloadedIds = "1,2,3,4";
    static constexpr const char* kBundlePackUrlSetting = "PhotoBundlePackURL";

    std::string BundlePackURL;
    bool IsCalledFromDownload = false;
    std::map<std::string, std::shared_ptr<engine::PackBundle>> dictDownloadedBundles;
    std::vector<PhotoDownloadAssetBundleDetails> lstPhotoBundleDataDetails;
    float downloadingProgress = 0;
    int DefaultVideo = 4;

    static PhotoAssetBundleManager* instance() { return Instance.get().get(); }

    void DownloadAssetFromServer(int assetId);
    void DownloadAssetFromServer(const std::string& assetName);

    std::shared_ptr<engine::Sprite> getSpriteFromDownloadAsset(const std::string& PhotoName,
                                                               const std::string& AssetBundleName);
    std::shared_ptr<const engine::AudioClip> getAudioFromDownloadAsset(
        const std::string& PhotoName, const std::string& AssetBundleName);
    std::shared_ptr<const engine::AudioClip> getAudioVoiceFromDownloadAsset(
        const std::string& PhotoNameVoice, const std::string& AssetBundleName);
    static bool isDefaultBundle(std::string_view AssetBundleName);
    // Online means carrier data or a local network.
    bool IsInternetAvailable() const;
    // The repeating connection check (nothing starts it on this manager): offline while the
    // sound packs' loading indicator is shown, it flags the internet error on that service and
    // stops repeating.
    void CheckForInternetContinuous();
    std::string getBundleName(const std::string& CategoryName,
                              const std::string& CategoryPart) const;

    // The 18 rows, built-in rows downloaded.
    static std::vector<PhotoDownloadAssetBundleDetails> makePhotoTable();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

  private:
    // The steps of the manager; the rhyme and video managers use the same names.
    engine::Co FillPhotoDownloadBundleFromCache();
    // The packs on record to load, the current child's switched-on categories first; their
    // rows are marked as on record.
    std::vector<std::string> recordedPacks();
    void DownloadCompletedResult(const std::string& assetName, bool isSuccessfullyDownload,
                                 bool IsCalledFromDownloadResult);

    void startUserRequest(const std::string& asked);
    // The end of a parent's request that needs no delivery: the completion event with `ok`.
    void reportToUser(int id, bool ok);
    PackLoadCall::Hooks loadCallHooks();
    PhotoDownloadAssetBundleDetails* rowOfPack(std::string_view assetName);
    PhotoDownloadAssetBundleDetails* rowOfId(int id);

    bool discarded_ = false;
    PackLoadCall loadCall_{*this, "PhotoAssetBundleManager: ", dictDownloadedBundles,
                           downloadingProgress, loadCallHooks()};
};
