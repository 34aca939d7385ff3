/*
 * Brings packs into the manager's bundle map, with one load call per pack. start runs
 * CacheOrDownloadAssetBundleCall, which ends at once for a loaded pack, takes webCachePath when a
 * hash is stored and uncachedPath otherwise; a delivery request ends in onPackDone. The sets
 * userPacks_, inFetch_ and staleHashes_ and the counter deliveryCalls_ tie these steps together,
 * so what is entered on the way in has to be taken out where that way ends. loadRecorded sends the
 * start-time packs through the same start, one after another.
 */
#include "content/packs/PackLoadCall.h"

#include <algorithm>
#include <cmath>

#include "content/packs/DownloadedIdList.h"
#include "content/packs/GoogleAssetBundleManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/delivery/BundleCache.h"
#include "engine/delivery/Hash128.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"

namespace {

constexpr const char* kLoadCall = "CacheOrDownloadAssetBundleCall";
constexpr double kSampleEvery = 0.1;

// Sets a flag when the sequence that holds it ends, also when it is stopped.
struct EndFlag {
    std::shared_ptr<bool> flag;
    // Runs when the sequence's frame is destroyed, so an early co_return, the normal end and a
    // stop from outside set the flag without code at each exit.
    ~EndFlag() {
        if (flag) *flag = true;
    }
};

}  // namespace

PackLoadCall::PackLoadCall(engine::Component& owner, std::string logPrefix, Bundles& bundles,
                           float& progress, Hooks hooks)
    : owner_(owner),
      log_(std::move(logPrefix)),
      bundles_(bundles),
      progress_(progress),
      hooks_(std::move(hooks)) {}

std::shared_ptr<bool> PackLoadCall::start(const std::string& pack, bool userRequest) {
    auto ended = std::make_shared<bool>(false);
    // When the owner does not start the sequence, the flag has to be set here, or loadRecorded
    // would wait for it forever.
    if (!owner_.startCoroutine(kLoadCall, CacheOrDownloadAssetBundleCall(pack, userRequest, ended)))
        *ended = true;
    return ended;
}

void PackLoadCall::startUserRequest(const std::string& pack) {
    // Recorded before the look at inFetch_: onPackDone reads this set when the fetch ends, which
    // is how a fetch begun by the loader comes to be reported as the parent's.
    userPacks_.insert(pack);
    // A request for a pack in fetch joins it: that request's completion is the parent's.
    if (inFetch_.count(pack)) return;
    start(pack, true);
}

engine::Co PackLoadCall::CacheOrDownloadAssetBundleCall(std::string assetName, bool userRequest,
                                                        std::shared_ptr<bool> ended) {
    EndFlag end{std::move(ended)};
    auto* prefs = owner_.engine().service<engine::Preferences>();
    const std::string hash = prefs ? prefs->getString(assetName + "_hash", "") : "";
    if (bundles_.count(assetName)) {
        engine::Log::info("File is already added");
        // A parent's request never ends silently: the pack is there.
        if (userRequest) {
            userPacks_.erase(assetName);
            hooks_.reportToUser(hooks_.idOf(assetName), true);
        }
        co_return;
    }
    // Counted before the frame is given up, so deliveryRunning covers that frame too. The count is
    // taken back in onPackDone, or in deliveryPath when no request came about.
    if (hash.empty() && !hooks_.withoutHash) countDelivery(+1);
    co_await engine::nextFrame();
    if (hash.empty()) {
        co_await uncachedPath(assetName, userRequest);
    } else {
        co_await webCachePath(assetName, hash, userRequest);
    }
}

engine::Co PackLoadCall::deliveryPath(std::string assetName) {
    // `sample` writes this local through a reference, which holds because this frame stays
    // suspended in fetchPack while the closure is called.
    bool started = false;
    // Named first: a closure built inside a co_await operand is freed twice by gcc 12.
    GoogleAssetBundleManager::Callback done = [this, assetName](
                                                  const std::shared_ptr<engine::PackRequest>& r,
                                                  bool ok) { onPackDone(assetName, r, ok); };
    GoogleAssetBundleManager::RequestStarted sample =
        [this, assetName, &started](const std::shared_ptr<engine::PackRequest>& request) {
            started = true;
            hooks_.fetchStarted(assetName);
            inFetch_.insert(assetName);
            // Progress is sampled by a sequence of its own beside the follower's watch; it ends by
            // itself once the request is done.
            owner_.startCoroutine(ShowProgress(request, assetName));
        };
    co_await GoogleAssetBundleManager::fetchPack(owner_, assetName, done, sample);
    // No delivery service or follower: this call never reached the delivery service.
    if (!started) countDelivery(-1);
}

void PackLoadCall::recordInstalled(const std::vector<PhotoDownloadAssetBundleDetails>& rows,
                                   const char* key, const char* defaultIds,
                                   int lastBuiltInId) const {
    auto* prefs = owner_.engine().service<engine::Preferences>();
    auto* delivery = owner_.engine().service<engine::PackDelivery>();
    if (!prefs || !delivery) return;
    const std::string before = prefs->getString(key, defaultIds);
    std::string text = before;
    for (const PhotoDownloadAssetBundleDetails& row : rows) {
        // Tested against the growing text, so an id is added once even if two rows carry it. With
        // a last built-in id of 4 and "1,2,3,4" stored, an installed pack of row 7 gives
        // "1,2,3,4,7".
        if (row.Bundle_Id <= lastBuiltInId || DownloadedIdList::lists(text, row.Bundle_Id))
            continue;
        if (delivery->isInstalled(row.BundleAssetName) &&
            !delivery->isInstallTime(row.BundleAssetName)) {
            // Appending to a blank list would put a comma in front, ",7" instead of "7".
            text = DownloadedIdList::isBlank(text) ? std::to_string(row.Bundle_Id)
                                                   : DownloadedIdList::append(text, row.Bundle_Id);
        }
    }
    // Without a find nothing is written, so a missing key stays missing instead of being filled
    // with the default.
    if (text == before) return;
    engine::Log::info(log_ + "packs found installed are recorded again in " + key);
    (void)prefs->setString(key, text);  // a failed write is logged; the list holds for this run
}

void PackLoadCall::markLoaded(std::vector<PhotoDownloadAssetBundleDetails>& rows,
                              const std::vector<std::string>& packs) const {
    for (PhotoDownloadAssetBundleDetails& row : rows) {
        // A pack of the pass that failed to load is not in the map, and its row stays as it is.
        if (!bundles_.count(row.BundleAssetName)) continue;
        if (std::find(packs.begin(), packs.end(), row.BundleAssetName) == packs.end()) continue;
        row.isBundleDownloaded = true;
        row.isBundleAlreadyDownload = true;
        row.isStartBundleDownload = false;
    }
}

void PackLoadCall::countDelivery(int delta) {
    // The hook hears only of the change between none and some: a count going 0, 1, 2, 1, 0 calls
    // it twice, with true at the first step and false at the last.
    const bool before = deliveryCalls_ > 0;
    deliveryCalls_ += delta;
    if (hooks_.deliveryRunning && before != (deliveryCalls_ > 0))
        hooks_.deliveryRunning(deliveryCalls_ > 0);
}

engine::Co PackLoadCall::loadRecorded(
    std::function<std::vector<std::string>()> recorded,
    std::function<void(const std::vector<std::string>&)> passEnded) {
    if (loaderRunning_) {
        // The second caller returns at once; the pass it asked for is made by the loader already
        // running.
        rescan_ = true;
        co_return;
    }
    loaderRunning_ = true;
    do {
        // Cleared before the record is read: a call that arrives during the pass sets it again,
        // and the next pass reads the record afresh.
        rescan_ = false;
        const std::vector<std::string> packs = recorded();
        for (const std::string& pack : packs) {
            if (bundles_.count(pack)) continue;
            if (inFetch(pack)) {
                // A parent's request runs already; its completion reports it.
                co_await engine::waitWhile([this, &pack] { return inFetch(pack); });
                continue;
            }
            std::shared_ptr<bool> ended = start(pack, false);
            // This waits for the end of the call, not for its success, so a pack that fails does
            // not hold up the next one.
            co_await engine::waitUntil([flag = ended.get()] { return *flag; });
        }
        passEnded(packs);
    } while (rescan_);
    loaderRunning_ = false;
}

engine::Co PackLoadCall::uncachedPath(std::string assetName, bool userRequest) {
    if (!hooks_.withoutHash) {
        co_await deliveryPath(assetName);
        co_return;
    }
    co_await hooks_.withoutHash(assetName, userRequest);
    // That step reports on its own; the parent's request ends with it.
    userPacks_.erase(assetName);
    // The mark goes without touching the "_hash" setting; onPackDone deletes that for delivered
    // packs.
    staleHashes_.erase(assetName);
}

engine::Co PackLoadCall::webCachePath(std::string assetName, std::string hash, bool userRequest) {
    auto* cache = owner_.engine().service<engine::BundleCache>();
    if (cache) {
        co_await engine::waitUntil([cache] { return cache->ready(); });
    }
    const std::optional<engine::Hash128> version = engine::Hash128::parse(hash);
    // A stored text that does not parse as a hash is treated like a version that has left the
    // cache.
    if (!cache || !version || !cache->isVersionCached(assetName, *version)) {
        // At start a pack no longer cached stays unavailable; a parent's request is fetched
        // anew instead of ending without a word.
        if (!userRequest) co_return;
        engine::Log::info(log_ + assetName + " is no longer in the bundle cache; fetching it anew");
        // The setting itself is deleted only after a successful delivery, so a failed one leaves
        // it as it was.
        staleHashes_.insert(assetName);
        // CacheOrDownloadAssetBundleCall did not count this call because a hash was stored, yet
        // the delivery way will take one off at its end.
        if (!hooks_.withoutHash) countDelivery(+1);
        co_await uncachedPath(assetName, userRequest);
        co_return;
    }
    const bool taken = DownloadAssetBundle(assetName, cache->loadCached(assetName, *version), hash);
    // A start-time pack is not reported from here; its row is left to the loader's passEnded. A
    // parent's pack leaves userPacks_ before the hooks run, so userRequestRunning no longer counts
    // it.
    if (userRequest) {
        userPacks_.erase(assetName);
        if (taken) {
            hooks_.completed(assetName, true, true);
        } else {
            hooks_.reportToUser(hooks_.idOf(assetName), false);
        }
    }
}

bool PackLoadCall::DownloadAssetBundle(const std::string& assetName,
                                       const std::shared_ptr<engine::PackBundle>& bundle,
                                       const std::string& hashString) {
    if (!bundle) {
        if (hooks_.quietCacheErrors) return false;
        engine::Log::error("_downloadSize: TEST ELSE www error: the cached bundle " + assetName +
                           " could not be loaded");
        return false;
    }
    if (auto* prefs = owner_.engine().service<engine::Preferences>()) {
        (void)prefs->setString(assetName + "_hash", hashString);
    }
    bundles_.emplace(assetName, bundle);
    // The loaded packs' pictures and clips take part in this release.
    if (auto* resources = owner_.engine().service<engine::Resources>()) resources->releaseUnused();
    return true;
}

engine::Co PackLoadCall::ShowProgress(std::shared_ptr<engine::PackRequest> bundleRequest,
                                      std::string assetName) {
    // Nothing is written after the request is done, so the shown value can stop short of 100.
    while (!bundleRequest->isDone()) {
        // While a parent's request runs the value follows it, else the running start-time one.
        if (userPacks_.count(assetName) || (userPacks_.empty() && !hooks_.sampleParentsOnly)) {
            // Halves go to the even neighbour (0.125 shows 12, 0.375 shows 38).
            progress_ = static_cast<float>(std::nearbyint(bundleRequest->progress() * 100));
        }
        co_await engine::waitForSeconds(kSampleEvery);
    }
}

void PackLoadCall::onPackDone(const std::string& assetName,
                              const std::shared_ptr<engine::PackRequest>& request, bool success) {
    // The request's own error code decides, whatever flag was passed in.
    success = request->error() == engine::PackError::None;
    if (success && request->bundle() && !bundles_.count(assetName)) {
        bundles_.emplace(assetName, request->bundle());
    }
    // The erase stands behind `success`, so after a failure both the mark and the setting remain.
    if (success && staleHashes_.erase(assetName)) {
        if (auto* prefs = owner_.engine().service<engine::Preferences>())
            (void)prefs->deleteKey(assetName + "_hash");
    }
    // Both sets are cleared before the hooks run, so a hook that asks inFetch or
    // userRequestRunning sees the state after this request. Whose request it was survives in
    // `user`.
    inFetch_.erase(assetName);
    const bool user = userPacks_.erase(assetName) > 0;
    if (hooks_.requestEnded) hooks_.requestEnded(assetName, *request, success, user);
    countDelivery(-1);
    hooks_.completed(assetName, success, user);
    // Also reached after a start-time request while no parent's request is running, so the hook
    // has to bear repeated calls.
    if (userPacks_.empty()) hooks_.userRequestsEnded();
}
