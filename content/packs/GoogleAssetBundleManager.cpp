/*
 * Takes a content pack from its name to a finished request. fetchPack asks the delivery service
 * for the pack, shows the request to the requester, starts the watch on the requester's own
 * component and sleeps until that watch has made its callback. The watch,
 * LoadAssetBundleCoroutine, polls the request once a frame and steps aside into
 * confirmCellularData while the request waits for Wi-Fi. The request and the end flags are held by
 * shared pointers, since one sequence may stop while another still uses them.
 */
#include "content/packs/GoogleAssetBundleManager.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/delivery/PackRequest.h"
#include "foundation/screens/InstanceClaim.h"

namespace {

constexpr const char* kWatch = "AssetBundle Download : LoadAssetBundleCoroutine ";
constexpr const char* kStatus = "AssetBundle Download Status : LoadAssetBundleCoroutine ";
constexpr const char* kError = "AssetBundle Download Error : LoadAssetBundleCoroutine ";

// Stream output keeps up to six significant digits and drops trailing zeros: 0.5 gives "0.5",
// where std::to_string would give "0.500000".
std::string decimal(double fraction) {
    std::ostringstream s;
    s << fraction;
    return s.str();
}

}  // namespace

// fetchPack finds the follower through this instance; until it is claimed, fetchPack ends after
// one log line.
void GoogleAssetBundleManager::awake() {
    claimInstance(Instance, this);
}

namespace {

// While the service holds the pack back for Wi-Fi: its cellular-data confirmation, then,
// whatever the answer, the wait for the status to move on.
engine::Co confirmCellularData(std::shared_ptr<engine::PackRequest> bundleRequest) {
    // The answer may come after this sequence was stopped, so the callback shares the flag instead
    // of pointing into the frame.
    auto answered = std::make_shared<bool>(false);
    if (auto* delivery = engine::currentEngine().service<engine::PackDelivery>()) {
        delivery->confirmCellularData([answered](bool) { *answered = true; });
    }
    // Both wait conditions capture raw pointers; the shared pointers in this frame keep the flag
    // and the request alive while they are polled.
    co_await engine::waitUntil([flag = answered.get()] { return *flag; });
    // A refusal may leave the request waiting for Wi-Fi. Staying here until the status changes
    // keeps the watch's loop from asking again on the next frame.
    co_await engine::waitWhile([request = bundleRequest.get()] {
        return request->status() == engine::PackStatus::WaitingForWifi;
    });
}

}  // namespace

engine::Co GoogleAssetBundleManager::LoadAssetBundleCoroutine(
    std::shared_ptr<engine::PackRequest> bundleRequest, std::string assetBundleName,
    Callback callback) {
    // The watch runs on the requester's component and touches nothing of this follower.
    engine::Log::info(kWatch + assetBundleName);
    // A request that is done already skips the loop, so its callback runs without a frame passing.
    while (!bundleRequest->isDone()) {
        engine::Log::info(kWatch + assetBundleName + ":" +
                          std::string(engine::packStatusName(bundleRequest->status())));
        if (bundleRequest->status() == engine::PackStatus::WaitingForWifi) {
            co_await confirmCellularData(bundleRequest);
        }
        co_await engine::nextFrame();
        engine::Log::info(kStatus + assetBundleName + ":" + decimal(bundleRequest->progress()) +
                          ":" + std::string(engine::packStatusName(bundleRequest->status())));
    }
    // Being done says nothing about the outcome; the error code decides it. The co_return below
    // keeps the success path from reaching the second callback.
    if (bundleRequest->error() == engine::PackError::None) {
        if (callback) callback(bundleRequest, true);
        co_return;
    }
    engine::Log::error(kError + assetBundleName + ":" +
                       std::string(engine::packErrorName(bundleRequest->error())));
    if (callback) callback(bundleRequest, false);
    co_await engine::nextFrame();
}

engine::Co GoogleAssetBundleManager::fetchPack(engine::Component& owner,
                                               std::string assetBundleName, Callback callback,
                                               RequestStarted started) {
    auto* delivery = owner.engine().service<engine::PackDelivery>();
    GoogleAssetBundleManager* follower = instance();
    // Neither `started` nor the callback runs on this way out. A requester can tell by `started`
    // not having been called, as PackLoadCall::deliveryPath does.
    if (!delivery || !follower) {
        engine::Log::error(owner.objectName() + ": no delivery service or pack follower for " +
                           assetBundleName);
        co_return;
    }
    std::shared_ptr<engine::PackRequest> request = delivery->retrieve(assetBundleName);
    // Shown before the watch starts, so the requester's records of the running request exist by
    // the time the callback clears them.
    if (started) started(request);
    auto ended = std::make_shared<bool>(false);
    owner.startCoroutine(follower->LoadAssetBundleCoroutine(
        request, assetBundleName,
        [callback = std::move(callback), ended](const std::shared_ptr<engine::PackRequest>& r,
                                                bool ok) {
            // The callback comes before the flag: when fetchPack goes on, the requester's
            // completion has already run.
            if (callback) callback(r, ok);
            *ended = true;
        }));
    co_await engine::waitUntil([flag = ended.get()] { return *flag; });
}

void GoogleAssetBundleManager::RemoveAssetBundle(const std::string& assetBundleName) {
    if (auto* delivery = engine().service<engine::PackDelivery>()) {
        (void)delivery->remove(assetBundleName);  // the service logs a refusal
    }
}

void GoogleAssetBundleManager::GetErrorDataForAssetBundle(
    const engine::PackRequest& bundleRequest) const {
    // Stays null for PackError::None and for a code without a case, and then nothing is logged.
    const char* why = nullptr;
    switch (bundleRequest.error()) {
        case engine::PackError::NetworkUnavailable:
            why = "the device has no connection to the store";
            break;
        case engine::PackError::PackUnavailable:
            why = "the store has no such pack for this app";
            break;
        case engine::PackError::InsufficientStorage:
            why = "there is not enough room on the device for the pack";
            break;
        case engine::PackError::DownloadFailed:
            why = "the download broke off or did not verify";
            break;
        case engine::PackError::Canceled:
            why = "the request was cancelled";
            break;
        case engine::PackError::InvalidRequest:
            why = "the pack name is not valid";
            break;
        case engine::PackError::None:
            break;
    }
    if (why) engine::Log::error(std::string("AssetBundle Download Error : ") + why);
}
