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
#include "content/packs/WebBundleManifest.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class PackBundle;
class VideoClip;
}  // namespace engine

// The video content manager: the table of the nine clips of video mode. Clips 1 to 4 ship as
// clip resources ("VideoMode/local_video_N"); clips 5 to 9 exist only as web bundles an earlier
// version downloaded, loaded again at start while the older bundle cache still holds them. This
// version never downloads a video: a video without a stored "_hash" stays unavailable.
class VideoAssetBundleManager : public Singleton<VideoAssetBundleManager> {
  public:
    // Raised by the web download only, which nothing starts; nothing listens.
    static inline engine::ClassWide<engine::Event<int, bool>> OnVideoBundleDownloadCompleted;

    static constexpr const char* kDownloadedIdsKey = "VideoBundleDownloadDataDetails";
    static constexpr const char* kDefaultDownloadedIds = "1,2,3,4";
    // The setting that holds the videos web folder of the older bundle cache.
    static constexpr const char* kBundlePackUrlSetting = "VideoBundlePackURL";

    std::string BundlePackURL;
    // Set by a user request, which nothing makes.
    bool IsCalledFromDownload = false;
    std::map<std::string, std::shared_ptr<engine::PackBundle>> dictDownloadedBundles;
    std::vector<PhotoDownloadAssetBundleDetails> lstVideoBundleDataDetails;
    // The size in bytes from a bundle's ".manifest" (web download only).
    std::uint64_t downloadSize = 0;
    float downloadingProgress = 0;
    // The playable videos' ids as the video picker wrote them; video mode plays them in order.
    std::string gameplayVideoSequenceList;
    // The video tapped in the picker; video mode starts there.
    std::int32_t gameplayVideoClickId = 0;
    int DefaultVideo = 4;

    // The clip of the row with this id; none for an id the table lacks, a built-in clip that
    // is missing or does not read, and a video whose bundle is not loaded.
    std::shared_ptr<const engine::VideoClip> getVideoFromDownloadAsset(int videoId);
    // The label of the row at this position in the table (from 0); empty outside it.
    std::string getCurrentVideoItemName(int CurrentVideoID) const;

    // The user request of the content managers; nothing in the app makes one.
    void DownloadAssetFromServer(const std::string& assetName);
    void DownloadAssetFromServer(int assetId);
    // Online means carrier data or a local network.
    bool IsInternetAvailable() const;
    // The repeating connection check (nothing starts it): offline while the sound packs'
    // loading indicator is shown, it flags the internet error there and stops repeating.
    void CheckForInternetContinuous();

    // The check of a bundle's ".manifest" text before its download: none for a text without
    // the marker (silently) or with a hash or size that does not read ("TEST ELSE invalid
    // hash").
    static std::optional<WebBundleManifest> checkManifest(std::string_view text);

    // The nine rows, built-in rows downloaded.
    static std::vector<PhotoDownloadAssetBundleDetails> makeVideoTable();

  protected:
    void serviceAwake() override;
    void onEnable() override;
    void start() override;

  private:
    engine::Co FillPhotoDownloadBundleFromCache();
    // The bundles of the videos on record above the built-in ones, in the list's order.
    std::vector<std::string> recordedBundles();
    // A video without a stored hash: only a user request while online reaches the web
    // download; everything else ends at once.
    engine::Co withoutHash(std::string assetName, bool userRequest);
    engine::Co webDownload(std::string assetName);
    PackLoadCall::Hooks loadCallHooks();
    PhotoDownloadAssetBundleDetails* rowOfPack(std::string_view assetName);
    PhotoDownloadAssetBundleDetails* rowOfId(int id);

    PackLoadCall loadCall_{*this, "VideoAssetBundleManager: ", dictDownloadedBundles,
                           downloadingProgress, loadCallHooks()};
};
