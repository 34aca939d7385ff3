#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/packs/GoogleAssetBundleManager.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/services/FakeReachability.h"
#include "foundation/input/InputController.h"
#include "tests/engine/delivery/MediaBytes.h"
#include "tests/foundation/storage/StoreRun.h"
#include "tests/support/PlaceServices.h"

namespace packtest {

// One launch of the content managers on a home folder: the storage of StoreRun, a store folder
// of packs under the home, the connection, the delivery service advanced once a frame, and the
// pack follower.
class PackRun : public storetest::StoreRun {
  public:
    explicit PackRun(const std::filesystem::path& home)
        : StoreRun(home),
          store_(home / "store"),
          reachability_(std::make_shared<engine::FakeReachability>()),
          net(*reachability_) {
        engine->services().set<engine::Reachability>(reachability_);
        delivery = std::make_shared<engine::PackDelivery>(store_, home / "data" / "packs", net);
        delivery->setBandwidth(250'000);
        delivery->setResources(resources.get());
        engine->services().set(delivery);
        engine->addFrameHook(engine::FramePhase::Outside,
                             [this] { delivery->advance(engine->clock().unscaledDeltaTime()); });
        // The pack follower, the input gate that the managers close around a download and the
        // download throttle that a parent's download dates.
        std::tie(follower, std::ignore, std::ignore) =
            testsupport::placeServices<GoogleAssetBundleManager, InputController,
                                       MutliDownloadTimerController>(*engine);
    }

    // A pack in the store holding these clips.
    void storePack(const std::string& name, const std::vector<std::string>& clips,
                   bool installTime = false) {
        std::vector<engine::PackFile> files;
        for (const std::string& clip : clips)
            files.push_back(
                {clip, engine::AssetType::Audio, engine::test::wavBytes(0.4), clip + ".wav"});
        ASSERT_TRUE(engine::PackManifest::writeFolder(store_ / name, files, installTime).ok());
    }
    // A photo pack in the store: per item its picture "<item>.jpg", name clip and voice clip.
    void storePhotoPack(const std::string& name, const std::vector<std::string>& items) {
        std::vector<engine::PackFile> files;
        for (const std::string& item : items) {
            files.push_back(
                {item + ".jpg", engine::AssetType::Image, engine::test::pngBytes(16, 16), ""});
            files.push_back(
                {item, engine::AssetType::Audio, engine::test::wavBytes(0.3), item + ".wav"});
            files.push_back({item + "_Voice", engine::AssetType::Audio, engine::test::wavBytes(0.5),
                             item + "_Voice.wav"});
        }
        ASSERT_TRUE(engine::PackManifest::writeFolder(store_ / name, files).ok());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(engine->fixedFrame());
    }
    void run(double seconds) { engine->runFor(seconds); }

    const std::filesystem::path& storeFolder() const { return store_; }

  private:
    std::filesystem::path store_;
    std::shared_ptr<engine::FakeReachability> reachability_;

  public:
    engine::FakeReachability& net;
    std::shared_ptr<engine::PackDelivery> delivery;
    GoogleAssetBundleManager* follower = nullptr;
};

}  // namespace packtest
