/*
 * Runs a VideoPlayer component through whole engine frames and checks when its clip ends, how
 * hiding its object affects it, and what reaches its target image and the engine's mixer. The
 * fixture gives a test its own Engine with quarter-second frames and notes the real time of each
 * loopPointReached signal. Clips built from just a name and a length exercise the timing, while a
 * parsed clip also yields pictures and sound.
 */
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/media/ClipFixtures.h"

using namespace engine;

namespace {

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.setFixedFrame(0.25);  // exact in binary, so the end lands on a known frame
        player->loopPointReached.join(
            [this] { endTimes.push_back(engine.clock().realtimeSinceStartup()); });
    }

    // Must stay ahead of tv and player: members are initialised in declaration order, and both
    // initialisers reach into the engine.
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
    // Four frames have passed, one to prepare and three of playback, so the clip stands at 0.75 s.
    // This fifth frame brings it to 1.0 s, with the clock at 1.25.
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
    // Nothing calls play() again: playOnAwake, left at its default, restarts the clip when the
    // object is shown.
    engine.runFor(0.25);
    EXPECT_TRUE(player->isPlaying());

    player->playOnAwake = false;
    tv->setActive(false);
    tv->setActive(true);
    engine.runFor(0.5);
    EXPECT_FALSE(player->isPlaying());
}

// Headless runs decode too: the target image shows each picture as it falls due, and the sound
// plays in the engine's mixer.
TEST_F(VideoPlayerTest, ARealClipDrawsItsPicturesInTheTargetAndSoundsInTheMixer) {
    Object* screen = engine.stage().createObject("Screen");
    auto* image = screen->addComponent<RawImage>();
    // Disabled first, so that finding it enabled later proves the player did it.
    image->setEnabled(false);
    player->targetTexture = image;
    auto clip = VideoClip::parse(cliptest::readClip("counter_av.mp4"), "Intro");
    ASSERT_TRUE(clip);
    player->setClip(*clip);
    player->play();
    engine.runFor(0.25);  // prepared in the first frame, playing for the next
    EXPECT_TRUE(image->enabled());
    ASSERT_NE(image->texture, nullptr);
    EXPECT_EQ(cliptest::shownNumber(*image->texture), 0);
    engine.runFor(1.0);
    EXPECT_EQ(cliptest::shownNumber(*image->texture), 12);

    const auto events = AudioSource::mixerOf(engine).events();
    // One start for the whole run, not one per frame.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().kind, MixerEventKind::Start);
    EXPECT_EQ(events.front().clip, "Intro");
    tv->setActive(false);
    EXPECT_EQ(AudioSource::mixerOf(engine).voiceCount(), 0) << "hiding stops the sound";
    EXPECT_NE(image->texture, nullptr) << "the last picture stays";
}

TEST_F(VideoPlayerTest, AStandInClipLeavesTheTargetAsItIs) {
    auto* image = engine.stage().createObject("Screen")->addComponent<RawImage>();
    image->setEnabled(false);
    player->targetTexture = image;
    player->setClip(std::make_shared<VideoClip>("Cat", 1.0));
    player->play();
    engine.runFor(0.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->texture, nullptr);
}

}  // namespace
