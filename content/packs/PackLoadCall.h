#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Component;
class PackBundle;
class PackRequest;
}  // namespace engine

// The load call of a content manager (photos, rhymes, videos): one pack made available, from
// the packs loaded in this run, from the older web cache when the "<pack>_hash" setting names
// a cached version, else from the delivery service through the pack follower. It keeps the
// packs whose running request is a parent's and the packs in fetch (a parent's request for one
// joins it), and shows the running request's progress. The manager's own parts come in as
// hooks: its rows, its completion step and its completion event.
class PackLoadCall {
  public:
    using Bundles = std::map<std::string, std::shared_ptr<engine::PackBundle>>;

    struct Hooks {
        // The id of the pack's row; 0 when the table lacks it.
        std::function<int(std::string_view pack)> idOf;
        // A delivery request for the pack starts (its row shows the download).
        std::function<void(std::string_view pack)> fetchStarted;
        // The manager's completion step of a fetched or cache-loaded pack; `userRequest` when
        // the request was a parent's.
        std::function<void(const std::string& pack, bool ok, bool userRequest)> completed;
        // The end of a parent's request that needs no completion step: the event with `ok`.
        std::function<void(int id, bool ok)> reportToUser;
        // The last parent's request ended through delivery.
        std::function<void()> userRequestsEnded;
        // A pack without a stored hash (or, on a parent's request, one whose hash is no longer
        // cached): empty sends it to the delivery service; a manager whose packs the delivery
        // service does not hold (videos) puts its own step here.
        std::function<engine::Co(std::string pack, bool userRequest)> withoutHash;
        // The older web cache's failures stay out of the log (videos).
        bool quietCacheErrors = false;
        // Whether any load call is on its way through the delivery service: from the moment
        // it takes that way (before its one-frame wait) until its request ends, when the
        // completion step has not run yet. Called on every change.
        std::function<void(bool running)> deliveryRunning;
        // A delivery request ended: the request as the follower left it, before the
        // completion step.
        std::function<void(const std::string& pack, const engine::PackRequest& request, bool ok,
                           bool userRequest)>
            requestEnded;
        // Only a parent's requests are sampled (rhymes); else a start-time one is sampled too
        // while no parent's request runs.
        bool sampleParentsOnly = false;
    };

    // `owner` runs the sequences; `bundles` and `progress` are the manager's own (the loaded
    // packs by name, the shown percentage); `logPrefix` starts its log lines.
    PackLoadCall(engine::Component& owner, std::string logPrefix, Bundles& bundles, float& progress,
                 Hooks hooks);

    // Starts a load call (named "CacheOrDownloadAssetBundleCall" on the owner); the flag is set
    // when it ends, also when it is stopped or could not start.
    std::shared_ptr<bool> start(const std::string& pack, bool userRequest);
    // A parent's request: recorded as the parent's, joining a running fetch of the pack.
    void startUserRequest(const std::string& pack);

    // The start-time loader's passes: `recorded` gives the packs on record, which load one
    // after another (a pack loaded already is passed over; one in fetch for a parent is waited
    // for and reports itself); `passEnded` sees them afterwards. Started again while it runs,
    // it makes one more pass when it is through, so no pack waits for the next launch.
    engine::Co loadRecorded(std::function<std::vector<std::string>()> recorded,
                            std::function<void(const std::vector<std::string>&)> passEnded);

    // The loader's last pass: the rows of these packs that are loaded now are downloaded and on
    // record, with no request running.
    void markLoaded(std::vector<PhotoDownloadAssetBundleDetails>& rows,
                    const std::vector<std::string>& packs) const;

    // Packs that are installed on the device but missing from the id list `key` (a preference
    // file that was set aside or could not be read starts from its default) are recorded
    // again, so that nothing derived from the list forgets a download whose folder is there.
    // Rows up to `lastBuiltInId` come with the app and are not listed.
    void recordInstalled(const std::vector<PhotoDownloadAssetBundleDetails>& rows, const char* key,
                         const char* defaultIds, int lastBuiltInId) const;

    bool inFetch(const std::string& pack) const { return inFetch_.count(pack) > 0; }
    bool userRequestRunning() const { return !userPacks_.empty(); }

  private:
    engine::Co CacheOrDownloadAssetBundleCall(std::string assetName, bool userRequest,
                                              std::shared_ptr<bool> ended);
    engine::Co deliveryPath(std::string assetName);
    engine::Co webCachePath(std::string assetName, std::string hash, bool userRequest);
    // One more (or one fewer) load call on the delivery way.
    void countDelivery(int delta);
    // The path of a pack the older web cache does not serve.
    engine::Co uncachedPath(std::string assetName, bool userRequest);
    engine::Co ShowProgress(std::shared_ptr<engine::PackRequest> bundleRequest,
                            std::string assetName);
    // The older web cache's finishing step; whether the bundle was taken.
    bool DownloadAssetBundle(const std::string& assetName,
                             const std::shared_ptr<engine::PackBundle>& bundle,
                             const std::string& hashString);
    void onPackDone(const std::string& assetName,
                    const std::shared_ptr<engine::PackRequest>& request, bool success);

    engine::Component& owner_;
    std::string log_;
    Bundles& bundles_;
    float& progress_;
    Hooks hooks_;
    // Packs whose running request is a parent's: the flag is taken per request, never shared.
    std::set<std::string> userPacks_;
    // Packs with a delivery request running; a parent's request for one joins it.
    std::set<std::string> inFetch_;
    // Packs whose stale "_hash" goes once their delivery succeeds.
    std::set<std::string> staleHashes_;
    int deliveryCalls_ = 0;
    bool loaderRunning_ = false;
    bool rescan_ = false;
};
