#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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

    bool inFetch(const std::string& pack) const { return inFetch_.count(pack) > 0; }
    bool userRequestRunning() const { return !userPacks_.empty(); }

  private:
    engine::Co CacheOrDownloadAssetBundleCall(std::string assetName, bool userRequest,
                                              std::shared_ptr<bool> ended);
    engine::Co deliveryPath(std::string assetName);
    engine::Co webCachePath(std::string assetName, std::string hash, bool userRequest);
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
};
