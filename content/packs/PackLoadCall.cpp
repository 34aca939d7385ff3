#include "content/packs/PackLoadCall.h"

#include <cmath>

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
    if (!owner_.startCoroutine(kLoadCall, CacheOrDownloadAssetBundleCall(pack, userRequest, ended)))
        *ended = true;
    return ended;
}

void PackLoadCall::startUserRequest(const std::string& pack) {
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
    co_await engine::nextFrame();
    if (hash.empty()) {
        co_await deliveryPath(assetName);
    } else {
        co_await webCachePath(assetName, hash, userRequest);
    }
}

engine::Co PackLoadCall::deliveryPath(std::string assetName) {
    auto* delivery = owner_.engine().service<engine::PackDelivery>();
    GoogleAssetBundleManager* follower = GoogleAssetBundleManager::instance();
    if (!delivery || !follower) {
        engine::Log::error(log_ + "no delivery service or pack follower for " + assetName);
        co_return;
    }
    hooks_.fetchStarted(assetName);
    inFetch_.insert(assetName);
    std::shared_ptr<engine::PackRequest> request = delivery->retrieve(assetName);
    owner_.startCoroutine(ShowProgress(request, assetName));
    auto done = std::make_shared<bool>(false);
    owner_.startCoroutine(follower->LoadAssetBundleCoroutine(
        request, assetName,
        [this, assetName, done](const std::shared_ptr<engine::PackRequest>& r, bool ok) {
            onPackDone(assetName, r, ok);
            *done = true;
        }));
    co_await engine::waitUntil([flag = done.get()] { return *flag; });
}

engine::Co PackLoadCall::webCachePath(std::string assetName, std::string hash, bool userRequest) {
    auto* cache = owner_.engine().service<engine::BundleCache>();
    if (cache) {
        co_await engine::waitUntil([cache] { return cache->ready(); });
    }
    const std::optional<engine::Hash128> version = engine::Hash128::parse(hash);
    if (!cache || !version || !cache->isVersionCached(assetName, *version)) {
        // At start a pack no longer cached stays unavailable; a parent's request goes to the
        // delivery service instead of ending without a word.
        if (!userRequest) co_return;
        engine::Log::info(log_ + assetName +
                          " is no longer in the bundle cache; asking the delivery service");
        staleHashes_.insert(assetName);
        co_await deliveryPath(assetName);
        co_return;
    }
    const bool taken = DownloadAssetBundle(assetName, cache->loadCached(assetName, *version), hash);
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
        engine::Log::error("_downloadSize: TEST ELSE www error: the cached bundle " + assetName +
                           " could not be loaded");
        return false;
    }
    if (auto* prefs = owner_.engine().service<engine::Preferences>()) {
        prefs->setString(assetName + "_hash", hashString);
    }
    bundles_.emplace(assetName, bundle);
    // The loaded packs' pictures and clips take part in this release.
    if (auto* resources = owner_.engine().service<engine::Resources>()) resources->releaseUnused();
    return true;
}

engine::Co PackLoadCall::ShowProgress(std::shared_ptr<engine::PackRequest> bundleRequest,
                                      std::string assetName) {
    while (!bundleRequest->isDone()) {
        // While a parent's request runs the value follows it, else the running start-time one.
        if (userPacks_.empty() || userPacks_.count(assetName)) {
            // Halves go to the even neighbour (0.125 shows 12, 0.375 shows 38).
            progress_ = static_cast<float>(std::nearbyint(bundleRequest->progress() * 100));
        }
        co_await engine::waitForSeconds(kSampleEvery);
    }
}

void PackLoadCall::onPackDone(const std::string& assetName,
                              const std::shared_ptr<engine::PackRequest>& request, bool success) {
    success = request->error() == engine::PackError::None;
    if (success && request->bundle() && !bundles_.count(assetName)) {
        bundles_.emplace(assetName, request->bundle());
    }
    if (success && staleHashes_.erase(assetName)) {
        if (auto* prefs = owner_.engine().service<engine::Preferences>())
            prefs->deleteKey(assetName + "_hash");
    }
    inFetch_.erase(assetName);
    const bool user = userPacks_.erase(assetName) > 0;
    hooks_.completed(assetName, success, user);
    if (userPacks_.empty()) hooks_.userRequestsEnded();
}
