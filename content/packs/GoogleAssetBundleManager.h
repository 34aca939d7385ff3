#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PackRequest;
}

// The content-pack follower: every request to the delivery service is handed to it. It
// watches the request frame by frame, asks for cellular data when the service holds the pack
// back for Wi-Fi, writes the request's course to the log and tells the requester once whether
// the pack arrived. It keeps no list of packs.
class GoogleAssetBundleManager : public engine::Component {
  public:
    using Callback =
        std::function<void(const std::shared_ptr<engine::PackRequest>& bundleRequest, bool ok)>;
    using RequestStarted = std::function<void(const std::shared_ptr<engine::PackRequest>&)>;

    static inline engine::ClassWide<engine::Ref<GoogleAssetBundleManager>> Instance;
    static GoogleAssetBundleManager* instance() { return Instance.get().get(); }

    // The watch as a timed sequence, for the caller to run on its own component; it belongs to
    // that component and ends with it. The callback (may be empty) is called once at the end.
    engine::Co LoadAssetBundleCoroutine(std::shared_ptr<engine::PackRequest> bundleRequest,
                                        std::string assetBundleName, Callback callback);
    // The calling order of every requester: asks the delivery service for the pack, lets
    // `started` see the request (its progress sampling), then runs the watch on `owner` and
    // waits until it ends. Without a delivery service or follower it logs once and ends at
    // once, reporting nothing.
    static engine::Co fetchPack(engine::Component& owner, std::string assetBundleName,
                                Callback callback, RequestStarted started = {});
    // Asks the delivery service to remove the pack from the device.
    void RemoveAssetBundle(const std::string& assetBundleName);
    std::int64_t CheckAssetBundleDownloadSize(const std::string& assetBundleName) const {
        return 0;
    }
    // One explanatory log line for the request's error code.
    void GetErrorDataForAssetBundle(const engine::PackRequest& bundleRequest) const;

  protected:
    void awake() override;
};
