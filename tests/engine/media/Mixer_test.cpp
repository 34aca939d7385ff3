/*
 * Tests the Mixer on its own, without an engine or an audio device. Voices are started from
 * generated clips and time is moved by hand, either with advance(), which makes no samples, or
 * with mix(), which fills a buffer and moves time by its length. The results are read from the
 * event record, the voice positions and the samples.
 */
#include "engine/media/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Every sample has the same value, so expected mixes can be worked out by hand; at the default
// rate 1 s is 100 frames.
std::shared_ptr<AudioClip> constant(const char* name, double seconds, float value, int rate = 100) {
    return AudioClip::generate(name, seconds, rate, [value](double) { return value; });
}

TEST(MixerTest, RecordsStartVolumeStopAndEndWithTheirTimes) {
    Mixer mixer;
    const auto source = mixer.newSource();
    auto music = constant("Music", 10, 0);
    auto pop = constant("Pop", 0.5, 0);

    const auto a = mixer.start(music, source, 1.0f);
    mixer.advance(0.25);
    // Started at 0.25 s and 0.5 s long, the pop runs out at 0.75 s, exactly where the next advance
    // ends.
    const auto b = mixer.start(pop, source, 0.8f);
    mixer.setVolume(a, 0.5f);
    mixer.setVolume(a, 0.5f);  // no change, nothing recorded
    mixer.advance(0.5);        // the pop runs out during this advance
    mixer.pause(a);
    // The mixer's own time goes on while the voice is held: 0.75 + 1 = 1.75, the time of the last
    // two events.
    mixer.advance(1);
    mixer.unpause(a);
    mixer.stop(a);

    const std::vector<std::tuple<MixerEventKind, std::string, Mixer::VoiceId, double, float>>
        expected = {
            {MixerEventKind::Start, "Music", a, 0.0, 1.0f},
            {MixerEventKind::Start, "Pop", b, 0.25, 0.8f},
            {MixerEventKind::Volume, "Music", a, 0.25, 0.5f},
            {MixerEventKind::End, "Pop", b, 0.75, 0.8f},
            {MixerEventKind::Pause, "Music", a, 0.75, 0.5f},
            {MixerEventKind::Unpause, "Music", a, 1.75, 0.5f},
            {MixerEventKind::Stop, "Music", a, 1.75, 0.5f},
        };
    const auto events = mixer.events();
    // Stops the test on a wrong count, since the loop indexes both lists together.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [kind, clip, voice, time, volume] = expected[i];
        EXPECT_EQ(events[i].kind, kind);
        EXPECT_EQ(events[i].clip, clip);
        EXPECT_EQ(events[i].voice, voice);
        EXPECT_EQ(events[i].source, source);
        EXPECT_DOUBLE_EQ(events[i].time, time);
        EXPECT_FLOAT_EQ(events[i].volume, volume);
    }
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(MixerTest, PausedVoiceKeepsItsPlaceAndLoopingVoiceWraps) {
    Mixer mixer;
    const auto held = mixer.start(constant("Held", 1, 0), 1, 1);
    const auto looped = mixer.start(constant("Loop", 1, 0), 1, 1, 0, true);
    mixer.advance(0.25);
    mixer.pause(held);
    // The looping voice has run 0.25 + 1.5 = 1.75 s in a 1 s clip, so it stands at 0.75.
    mixer.advance(1.5);
    EXPECT_DOUBLE_EQ(mixer.voiceTime(held), 0.25);
    EXPECT_DOUBLE_EQ(mixer.voiceTime(looped), 0.75);
    EXPECT_TRUE(mixer.has(looped));
}

TEST(MixerTest, MixSumsVoicesAtTheirVolumesAndClamps) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> voices;  // clip value, volume
        float expected;
    };
    const std::vector<Case> cases = {
        {"one voice at half volume", {{0.5f, 0.5f}}, 0.25f},
        {"two voices add up", {{0.5f, 1.0f}, {0.25f, 1.0f}}, 0.75f},
        {"the sum is clamped", {{0.75f, 1.0f}, {0.75f, 1.0f}}, 1.0f},
        {"silence", {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mixer runs at the clips' own rate, so clip frames and output frames match one to
        // one.
        Mixer mixer(100);
        for (auto [value, volume] : c.voices) mixer.start(constant("c", 1, value), 1, volume);
        // Room for 10 frames of 2 channels, filled with a value no mix can give: even silence has
        // to be written by mix().
        std::vector<float> out(2 * 10, -5.0f);
        mixer.mix(out.data(), 10, 2);  // a mono clip reaches both channels
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected);
    }
}

TEST(MixerTest, MixMovesTimeOnAndEndsVoicesThatRunOut) {
    Mixer mixer(100);
    // 0.05 s at 100 Hz is 5 frames, so samples 0 to 4 sound and 5 to 9 are silent, while the 10
    // frames move the time by 0.1 s.
    const auto v = mixer.start(constant("Short", 0.05, 1.0f), 1, 1);
    std::vector<float> out(10);
    mixer.mix(out.data(), 10, 1);
    EXPECT_DOUBLE_EQ(mixer.time(), 0.1);
    EXPECT_FALSE(mixer.has(v));
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[5], 0.0f) << "nothing is heard after the clip's end";
    EXPECT_EQ(mixer.events().back().kind, MixerEventKind::End);
}

TEST(MixerTest, StereoClipFoldsToMono) {
    Mixer mixer(100);
    auto clip =
        std::make_shared<AudioClip>("st", std::vector<float>{0.5f, 0.25f, 0.5f, 0.25f}, 2, 100);
    // The channels are averaged, not added: (0.5 + 0.25) / 2 = 0.375.
    mixer.start(clip, 1, 1);
    float mono = 0;
    mixer.mix(&mono, 1, 1);
    EXPECT_FLOAT_EQ(mono, 0.375f);
}

}  // namespace
