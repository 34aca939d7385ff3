/*
 * Checks a sound source that plays one main clip and any number of overlapping one-shots as voices
 * of a Mixer. In these tests time moves when mixer.advance is called, so positions can be worked
 * out exactly and nothing has to wait. The checks look from two sides: what the source reports
 * about its clip, and which voices and events the mixer holds, since one-shots do not show in the
 * source's own time.
 */
#include "engine/media/AudioSourceState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

class AudioSourceStateTest : public ::testing::Test {
  protected:
    // The samples are all zero, because these tests depend on how long a clip is and not on how it
    // sounds.
    static std::shared_ptr<AudioClip> clip(const char* name, double seconds) {
        return AudioClip::generate(name, seconds, 1000, [](double) { return 0.0f; });
    }
    // Counts events since the mixer was built or clearEvents was last called.
    int count(MixerEventKind kind) const {
        auto e = mixer.events();
        return static_cast<int>(
            std::count_if(e.begin(), e.end(), [&](auto& x) { return x.kind == kind; }));
    }

    // Declared before source, which is built on it and ends its voices there when destroyed.
    // Members are destroyed in reverse order, so the mixer is still alive at that point.
    Mixer mixer;
    AudioSourceState source{mixer};
    std::shared_ptr<AudioClip> song = clip("Song", 2.0);
    std::shared_ptr<AudioClip> pop = clip("Pop", 0.5);
};

TEST_F(AudioSourceStateTest, OneShotsOverlapTheClipAndEachOther) {
    source.setClip(song);
    source.play();
    mixer.advance(0.25);
    source.playOneShot(pop);
    source.playOneShot(pop, 0.5f);
    EXPECT_EQ(mixer.voiceCount(), 3);
    mixer.advance(0.25);
    EXPECT_DOUBLE_EQ(source.time(), 0.5) << "a one-shot does not restart the clip";

    // The pops started at 0.25 and last 0.5 s, so they end at 0.75. The clock now stands at 1.0,
    // halfway through the song, which is the one voice left.
    mixer.advance(0.5);  // both pops have run out
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    const auto events = mixer.events();
    // The clip and the first pop come first in the list, so index 2 is the pop played at half
    // scale.
    EXPECT_FLOAT_EQ(events[2].volume, 0.5f) << "the one-shot's scale";
}

TEST_F(AudioSourceStateTest, StopSilencesEverythingAndPutsTheTimeBackToZero) {
    source.setClip(song);
    source.play();
    source.playOneShot(pop);
    mixer.advance(0.25);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.voiceCount(), 0) << "stop ends the one-shots too";
    EXPECT_EQ(source.time(), 0);

    source.play();
    mixer.advance(0.125);
    EXPECT_DOUBLE_EQ(source.time(), 0.125) << "the next play starts from the beginning";
}

TEST_F(AudioSourceStateTest, ChangingOrClearingTheClipStopsIt) {
    source.setClip(song);
    source.play();
    mixer.advance(0.5);
    source.clearClip();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(count(MixerEventKind::Stop), 1);
    source.play();  // nothing to play
    EXPECT_EQ(mixer.voiceCount(), 0);

    source.setClip(song);
    source.play();
    // A different clip stops the current one and waits for play; it does not take over while
    // playing.
    source.setClip(pop);
    EXPECT_FALSE(source.isPlaying());
    source.setClip(pop);  // the same clip again changes nothing
    source.play();
    source.setClip(pop);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceStateTest, TimeIsClampedToTheClip) {
    source.setClip(song);
    // Pairs of the time to set and the time expected for the 2 s song. The end itself, 2, is a
    // valid time.
    const std::vector<std::pair<double, double>> cases = {{-1, 0}, {0.75, 0.75}, {2, 2}, {9, 2}};
    for (auto [set, expected] : cases) {
        source.setTime(set);
        EXPECT_DOUBLE_EQ(source.time(), expected) << "stopped, set " << set;
        source.play();
        source.setTime(set);
        EXPECT_DOUBLE_EQ(source.time(), expected) << "playing, set " << set;
        // Puts the time back to 0, so the next pair does not start from the result of this one.
        source.stop();
    }
    source.clearClip();
    source.setTime(1);
    EXPECT_EQ(source.time(), 0) << "without a clip the only time is 0";
}

TEST_F(AudioSourceStateTest, PlayStartsFromASetTimeAndRestartsWhenPlaying) {
    source.setClip(song);
    source.setTime(1.5);
    source.play();
    mixer.advance(0.25);
    EXPECT_DOUBLE_EQ(source.time(), 1.75);
    // On a source that is already playing, play starts over from 0. After a pause it goes on from
    // where it was, as the pause test shows.
    source.play();
    EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceStateTest, ClipThatRunsOutStopsUnlessLooping) {
    source.setClip(pop);
    source.play();
    mixer.advance(0.5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    // Running out is recorded as End, whereas clearing a playing clip is recorded as Stop.
    EXPECT_EQ(count(MixerEventKind::End), 1);

    source.setLoop(true);
    source.play();
    mixer.advance(0.75);
    EXPECT_TRUE(source.isPlaying());
    // The 0.5 s clip has wrapped once: 0.75 - 0.5 = 0.25. With looping switched off, the next 0.25
    // s reaches the end and the clip stops.
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
    source.setLoop(false);  // takes effect on the playing clip
    mixer.advance(0.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceStateTest, PauseHoldsClipAndOneShotsUntilUnpauseOrPlay) {
    source.setClip(song);
    source.play();
    source.playOneShot(pop);
    mixer.advance(0.25);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // Longer than the 0.25 s the one-shot has left, so it would have ended here if the pause did
    // not hold it too.
    mixer.advance(1);
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
    source.unpause();
    EXPECT_TRUE(source.isPlaying());
    mixer.advance(0.25);
    EXPECT_DOUBLE_EQ(source.time(), 0.5);
    EXPECT_EQ(mixer.voiceCount(), 1) << "the one-shot ran its remaining 0.25 s after the pause";

    source.pause();
    source.play();
    EXPECT_DOUBLE_EQ(source.time(), 0.5) << "play on a paused source goes on where it was";
}

TEST_F(AudioSourceStateTest, VolumeIsClampedAndReachesEveryVoice) {
    source.setClip(song);
    source.play();
    source.playOneShot(pop, 0.5f);
    // Drops the events from starting the voices, so the two that follow come from the volume
    // change, one for each voice.
    mixer.clearEvents();
    source.setVolume(0.5f);
    auto events = mixer.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    // A one-shot keeps its own scale under the source volume: 0.5 * 0.5 = 0.25. The clip has no
    // scale and gets the plain 0.5.
    EXPECT_FLOAT_EQ(events[1].volume, 0.25f);

    source.setVolume(3);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceStateTest, DestroyedSourceFallsSilent) {
    {
        AudioSourceState temporary(mixer);
        temporary.setClip(song);
        temporary.play();
        temporary.playOneShot(pop);
    }
    // The source is gone but the mixer lives on, so both the clip and the one-shot had to be ended
    // by the destructor.
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
