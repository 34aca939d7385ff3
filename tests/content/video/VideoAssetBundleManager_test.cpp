/*
 * Runs the video manager against throwaway data and home folders to check which of its nine videos
 * can be played after a start. Each test calls launch, which builds an engine with a settings
 * store and a bundle cache, adds the manager and runs it for a moment; the test then reads the
 * manager's table, the recorded events and the stored settings. The home folder outlives a launch,
 * so a test that launches repeatedly must empty it itself. The manifest check needs no engine and
 * is tested on plain text.
 */
#include "content/video/VideoAssetBundleManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/delivery/BundleCache.h"
#include "engine/media/VideoClip.h"
#include "engine/services/FakeReachability.h"
#include "tests/foundation/storage/StoreRun.h"

namespace {

namespace fs = std::filesystem;
using Event = std::pair<int, bool>;
constexpr const char* kIds = VideoAssetBundleManager::kDownloadedIdsKey;
// Serves both as the version in the cache and as the stored hash setting; a cached bundle is found
// again only because the two agree.
constexpr const char* kVersion = "00112233445566778899aabbccddeeff";
constexpr const char* kClip = R"(<video length="12" width="640" height="360"/>)";

// A launch on a data root of its own that holds the four built-in clips, with the older
// bundle cache under the home.
class VideoManagerTest : public ::testing::Test {
  protected:
    VideoManagerTest() {
        // The clips are written before a test can call launch, so the manager finds them on its
        // first start.
        fs::create_directories(data.path() / "VideoMode");
        for (int n = 1; n <= 4; ++n)
            std::ofstream(data.path() / "VideoMode" / ("local_video_" + std::to_string(n) + ".xml"))
                << kClip;
    }

    void launch(
        const std::function<void(storetest::StoreRun&, engine::BundleCache&)>& before = {}) {
        // The old run is released before the new one is built on the same home folder; assigning
        // directly would construct the new one while the old still exists.
        run.reset();
        run = std::make_unique<storetest::StoreRun>(home.path(), data.path());
        registerContentTypes(run->engine->registry());
        registerContentSettings(*run->config);
        run->engine->services().set<engine::Reachability>(
            std::make_shared<engine::FakeReachability>());
        auto cache = std::make_shared<engine::BundleCache>(home.path() / "cache" / "bundles");
        run->engine->services().set(cache);
        // The hook runs once the settings and the cache exist but before the manager is created,
        // so what it stores is in place when the manager starts.
        if (before) before(*run, *cache);
        videos =
            run->engine->stage().createObject("Videos")->addComponent<VideoAssetBundleManager>();
        // Joined after the manager exists, so events holds what is raised from here on, during the
        // run below and in later calls by the test.
        VideoAssetBundleManager::OnVideoBundleDownloadCompleted.get().join(
            [this](int id, bool ok) { events.emplace_back(id, ok); }, this);
        run->engine->runFor(1);
    }
    static void cacheTvVideo2(engine::BundleCache& cache) {
        ASSERT_TRUE(cache.store("tv_video_2", *engine::Hash128::parse(kVersion),
                                {{"tv_video_2.mp4", engine::AssetType::Video, kClip, ""}}));
    }
    // Ids count from 1 and the table from 0, so id 6 reads index 5. There is no range check: id
    // must be 1 to 9.
    const PhotoDownloadAssetBundleDetails& row(int id) {
        return videos->lstVideoBundleDataDetails[id - 1];
    }
    // A video counts only if its row is marked downloaded and a clip is really handed out, so a
    // flag without a clip is left out. Ids come out in ascending order, which lets tests compare
    // with a plain list.
    std::vector<int> playable() {
        std::vector<int> out;
        for (int id = 1; id <= 9; ++id)
            if (row(id).isBundleDownloaded && videos->getVideoFromDownloadAsset(id))
                out.push_back(id);
        return out;
    }

    testsupport::TempDir home;
    testsupport::TempDir data;
    std::unique_ptr<storetest::StoreRun> run;
    VideoAssetBundleManager* videos = nullptr;
    std::vector<Event> events;
};

TEST_F(VideoManagerTest, AFreshInstallPlaysTheFourBuiltInClips) {
    launch();
    ASSERT_EQ(videos->lstVideoBundleDataDetails.size(), 9u);
    EXPECT_EQ(playable(), (std::vector<int>{1, 2, 3, 4}));
    std::shared_ptr<const engine::VideoClip> cat = videos->getVideoFromDownloadAsset(1);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->length(), 12);
    EXPECT_EQ(cat->width(), 640);
    // 5 and 9 are rows with nothing loaded, while 10, 0 and -1 lie outside the table; both kinds
    // must give null.
    for (int id : {5, 9, 10, 0, -1})
        EXPECT_FALSE(videos->getVideoFromDownloadAsset(id)) << "unloaded or unknown: " << id;
    EXPECT_EQ(videos->gameplayVideoSequenceList, "");
    EXPECT_FALSE(run->prefs->has(kIds)) << "nothing is recorded";
}

// An earlier version's download of video 6 ("tv_video_2") loads again while the cache holds
// its version; gone from the cache, or without a stored hash, nothing happens and nothing is
// said.
TEST_F(VideoManagerTest, EarlierWebBundlesLoadAgainOnlyFromTheBundleCache) {
    struct Case {
        const char* name;
        bool cached;
        bool hash;
        std::vector<int> playable;
    };
    // Video 6 needs both halves, the cached bundle and the stored hash; the second and third cases
    // each take one away and expect just the built-in four.
    for (const Case& c : {Case{"cached", true, true, {1, 2, 3, 4, 6}},
                          Case{"version gone", false, true, {1, 2, 3, 4}},
                          Case{"no hash", true, false, {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.name);
        // The run is let go before its home folder is deleted, and the empty folder then keeps
        // settings and cache of one case out of the next.
        run.reset();
        fs::remove_all(home.path());
        fs::create_directories(home.path());
        engine::LogCapture log;
        events.clear();
        launch([&](storetest::StoreRun& r, engine::BundleCache& cache) {
            // The list mixes valid ids with an empty entry, a word and an id beyond the table.
            // These must be skipped without an error, and the text must still be stored unchanged
            // after the start.
            EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,6,,x,99"));
            if (c.hash) {
                EXPECT_TRUE(r.prefs->setString("tv_video_2_hash", kVersion));
            }
            if (c.cached) cacheTvVideo2(cache);
        });
        EXPECT_EQ(playable(), c.playable);
        EXPECT_EQ(log.errorCount(), 0) << log.text();
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(row(6).isStartBundleDownload);
        EXPECT_EQ(run->prefs->getString(kIds, ""), "1,2,3,4,6,,x,99");
        if (c.cached && c.hash) {
            std::shared_ptr<const engine::VideoClip> clip = videos->getVideoFromDownloadAsset(6);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->length(), 12);
        }
    }
}

TEST_F(VideoManagerTest, LabelsAreReadByPositionInTheTable) {
    launch();
    // Positions count from 0, unlike the ids used elsewhere: 8 is the last row, and 9 and -1 give
    // an empty label.
    for (const auto& [position, label] : std::vector<std::pair<int, std::string>>{
             {4, "Goat"}, {0, "Cat"}, {5, "Instruments"}, {8, "Miscellaneous"}, {9, ""}, {-1, ""}})
        EXPECT_EQ(videos->getCurrentVideoItemName(position), label) << position;
}

// The web download (which nothing starts) fetches nothing: a user request for a video without
// a stored hash ends with the flag cleared and no event, online or not.
TEST_F(VideoManagerTest, AUserRequestFetchesNothing) {
    launch();
    // The home folder is new, so no hash is stored for video 7.
    videos->DownloadAssetFromServer(7);
    run->engine->runFor(0.5);
    EXPECT_FALSE(videos->IsCalledFromDownload);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(row(7).isBundleDownloaded);
    EXPECT_FALSE(row(7).isStartBundleDownload);
}

TEST(VideoManifest, TheCheckBeforeAWebDownload) {
    const std::string good =
        "ManifestFileVersion: 0\nCRC: 1\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n"
        "    Hash: 00112233445566778899AABBCCDDEEFF\n  TypeTreeHash:\n    serializedVersion: 2\n"
        "    Hash: 0\nHashAppended: 0\nSize: 4096\n";
    std::string badHash = good;
    // Four characters replace four, so the hash keeps its 32 characters and fails only because z
    // is not a hex digit. The first match lies in the AssetFileHash entry.
    badHash.replace(badHash.find("0011"), 4, "zz11");
    struct Case {
        std::string text;
        bool valid;
        bool logged;
    };
    // A bad hash is refused with a log line, but text that is no manifest at all is refused
    // silently. The good case also shows that upper-case hex digits are accepted.
    for (const Case& c : {Case{good, true, false}, Case{badHash, false, true},
                          Case{"<html>404</html>", false, false}}) {
        engine::LogCapture log;
        std::optional<WebBundleManifest> m = VideoAssetBundleManager::checkManifest(c.text);
        EXPECT_EQ(m.has_value(), c.valid) << c.text;
        EXPECT_EQ(log.contains("TEST ELSE invalid hash"), c.logged) << c.text;
        if (m) {
            EXPECT_EQ(m->size, 4096u);
        }
    }
}

}  // namespace
