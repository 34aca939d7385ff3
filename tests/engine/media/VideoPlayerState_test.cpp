#include "engine/media/VideoPlayerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Every notification in the order raised, with the player's time then.
class VideoPlayerStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player.prepareCompleted.join([this] { note("prepared"); });
        player.started.join([this] { note("started"); });
        player.loopPointReached.join([this] { note("end"); });
        player.errorReceived.join([this](const std::string& m) {
            note("error");
            lastError = m;
        });
    }
    void note(const char* what) { log.push_back(what); }
    // Advances in quarter seconds (exact in binary, so the end lands on a known step).
    void run(int quarters) {
        for (int i = 0; i < quarters; ++i) player.advance(0.25);
    }

    VideoPlayerState player;
    std::vector<std::string> log;
    std::string lastError;
    std::shared_ptr<VideoClip> oneSecond = std::make_shared<VideoClip>("Cat", 1.0);
};

TEST_F(VideoPlayerStateTest, EndIsNotifiedWhenTheTimeReachesTheLength) {
    player.setClip(oneSecond);
    player.play();
    EXPECT_TRUE(log.empty()) << "nothing is raised from inside play()";
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0) << "the preparing advance does not count as playback";

    run(3);
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
    EXPECT_EQ(log.size(), 2u);
    run(1);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0);
    run(8);
    EXPECT_EQ(log.size(), 3u) << "a stopped player raises nothing more";
}

TEST_F(VideoPlayerStateTest, LoopingPlayerNotifiesEachPassAndGoesOn) {
    player.setClip(oneSecond);
    player.setLooping(true);
    player.prepare();
    run(1);
    player.play();
    run(10);  // 2.5 s of playback
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
}

TEST_F(VideoPlayerStateTest, PrepareNotifiesOnTheNextAdvanceAndPlayStartsAtOnceAfter) {
    player.setClip(oneSecond);
    player.prepare();
    EXPECT_FALSE(player.isPrepared());
    run(1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(log, (std::vector<std::string>{"prepared"}));
    EXPECT_FALSE(player.isPlaying());

    player.play();
    EXPECT_TRUE(player.isPlaying());
    run(1);
    EXPECT_EQ(log.back(), "started");
    EXPECT_DOUBLE_EQ(player.time(), 0.25) << "a prepared player plays from the first advance";
}

TEST_F(VideoPlayerStateTest, PauseHoldsTheTimeAndStopResetsIt) {
    player.setClip(oneSecond);
    player.play();
    run(3);
    player.pause();
    EXPECT_TRUE(player.isPaused());
    run(4);
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
    player.play();
    run(1);
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
    EXPECT_EQ(std::count(log.begin(), log.end(), "started"), 2) << "resuming starts again";

    player.stop();
    EXPECT_EQ(player.time(), 0);
    EXPECT_FALSE(player.isPrepared());
    run(4);
    EXPECT_EQ(player.time(), 0);
}

TEST_F(VideoPlayerStateTest, TimeIsClampedToTheLength) {
    player.setClip(oneSecond);
    player.setTime(5);
    EXPECT_DOUBLE_EQ(player.time(), 1);
    player.setTime(-1);
    EXPECT_EQ(player.time(), 0);
}

TEST_F(VideoPlayerStateTest, FileSourceGivesLengthOncePrepared) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "story_video.xml";
    std::ofstream(path) << R"(<video length="2.5" width="640" height="360"/>)";
    for (std::string url : {path.string(), "file://" + path.string()}) {
        SCOPED_TRACE(url);
        player.setUrl(url);
        EXPECT_EQ(player.source(), VideoSource::Url);
        EXPECT_EQ(player.length(), 0);
        player.prepare();
        run(1);
        ASSERT_TRUE(player.isPrepared()) << lastError;
        EXPECT_DOUBLE_EQ(player.length(), 2.5);
    }
    std::filesystem::remove(path);
}

TEST_F(VideoPlayerStateTest, UnplayableSourcesRaiseAnErrorAndNeverStart) {
    const auto garbage = std::filesystem::path(::testing::TempDir()) / "garbage_video.bin";
    std::ofstream(garbage) << "\x1a\x45\xdf\xa3 not a video";
    struct Case {
        const char* what;
        std::string url;  // empty: a clip source without a clip
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing file", "/no/such/folder/story.mp4", "cannot open"},
        {"unreadable file", garbage.string(), "not valid XML"},
        {"web address", "https://example.com/story.mp4", "only local files"},
        {"no clip", "", "no clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        if (c.url.empty())
            player.setClip(nullptr);
        else
            player.setUrl(c.url);
        LogCapture capture;
        player.play();
        run(4);
        EXPECT_EQ(log, (std::vector<std::string>{"error"}));
        EXPECT_NE(lastError.find(c.reason), std::string::npos) << lastError;
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.isPrepared());
        EXPECT_EQ(capture.errorCount(), 1) << capture.text();
    }
    std::filesystem::remove(garbage);
}

TEST_F(VideoPlayerStateTest, ChangingTheSourceStopsPlayback) {
    player.setClip(oneSecond);
    player.play();
    run(2);
    player.setClip(std::make_shared<VideoClip>("Dog", 3.0));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0);
    EXPECT_DOUBLE_EQ(player.length(), 3.0);
}

}  // namespace
