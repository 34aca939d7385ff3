#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.setFixedFrame(0.25);  // exact in binary, so the end lands on a known frame
        player->loopPointReached.join(
            [this] { endTimes.push_back(engine.clock().realtimeSinceStartup()); });
    }

    Engine engine;
    Object* tv = engine.stage().createObject("TV");
    VideoPlayer* player = tv->addComponent<VideoPlayer>();
    std::vector<double> endTimes;
};

TEST_F(VideoPlayerTest, ClipEndsOnTheFrameItsLengthIsReachedEvenWithTimeStopped) {
    player->setClip(std::make_shared<VideoClip>("Cat", 1.0));
    player->play();
    engine.clock().setTimeScale(0);  // video runs on real time, like sound
    engine.runFor(1.0);
    EXPECT_TRUE(endTimes.empty());
    EXPECT_TRUE(player->isPlaying());
    engine.runFor(0.25);
    EXPECT_EQ(endTimes, (std::vector<double>{1.25})) << "one frame to prepare, then 1 s of clip";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, HidingStopsAndShowingPlaysOnAwake) {
    player->setClip(std::make_shared<VideoClip>("Cat", 1.0));
    player->play();
    engine.runFor(0.5);
    tv->setActive(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
    tv->setActive(true);
    engine.runFor(0.25);
    EXPECT_TRUE(player->isPlaying());

    player->playOnAwake = false;
    tv->setActive(false);
    tv->setActive(true);
    engine.runFor(0.5);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
