/*
 * Drives an AudioSource component inside a whole Engine and judges it by what reaches the engine's
 * Mixer. The fixture puts one source on a stage object and makes a silent clip; the tests play,
 * hide, show or destroy it, then read back the voice count and the recorded events. Sound follows
 * real time, while the object's active state decides whether a play call is heard.
 */
#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    std::vector<MixerEventKind> kinds() const {
        std::vector<MixerEventKind> out;
        for (auto& e : mixer().events()) out.push_back(e.kind);
        return out;
    }
    // mixerOf() takes a mutable Engine, so the cast lets the const helper kinds() reach the mixer.
    Mixer& mixer() const { return AudioSource::mixerOf(const_cast<Engine&>(engine)); }

    // Must stay the first member: speaker and source are built from it, in the order declared.
    Engine engine;
    Object* speaker = engine.stage().createObject("Speaker");
    AudioSource* source = speaker->addComponent<AudioSource>();
    std::shared_ptr<AudioClip> song =
        AudioClip::generate("Song", 2.0, 1000, [](double) { return 0.0f; });
};

TEST_F(AudioSourceTest, PlaysThroughTheEngineMixerOnRealTime) {
    source->setClip(song);
    source->play();
    engine.runFor(0.5);
    EXPECT_NEAR(source->time(), 0.5, 1e-9);
    engine.clock().setTimeScale(0);  // a paused game still hears its sounds
    engine.runFor(0.5);
    EXPECT_NEAR(source->time(), 1.0, 1e-9);

    const auto events = mixer().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, "Song");
    EXPECT_EQ(events[0].source, source->sourceId());
    EXPECT_EQ(events[0].time, 0);
}

TEST_F(AudioSourceTest, HiddenSourceIsSilentAndShowingItPlaysOnAwake) {
    source->setClip(song);
    source->play();
    speaker->setActive(false);
    EXPECT_FALSE(source->isPlaying()) << "hiding stops the sound";
    source->play();
    source->playOneShot(song);
    EXPECT_EQ(mixer().voiceCount(), 0) << "a hidden source plays nothing";

    speaker->setActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays the clip when shown";
    source->playOnAwake = false;
    speaker->setActive(false);
    speaker->setActive(true);
    EXPECT_FALSE(source->isPlaying());
    // The two calls made while hidden leave no event, nor does the last showing with playOnAwake
    // off.
    EXPECT_EQ(kinds(), (std::vector<MixerEventKind>{MixerEventKind::Start, MixerEventKind::Stop,
                                                    MixerEventKind::Start, MixerEventKind::Stop}));
}

TEST_F(AudioSourceTest, SettingsMadeBeforeWakingAreKept) {
    Object* hidden = engine.stage().createObject("Hidden");
    hidden->setActive(false);
    auto* later = hidden->addComponent<AudioSource>();
    later->setClip(song);
    later->setLoop(true);
    later->setVolume(0.25f);
    hidden->setActive(true);
    ASSERT_TRUE(later->isPlaying());
    EXPECT_FLOAT_EQ(mixer().events().back().volume, 0.25f);
    // Longer than the 2 s clip, so a voice that did not loop would have ended by now.
    engine.runFor(2.5);
    EXPECT_TRUE(later->isPlaying()) << "the loop set before waking holds";
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsSound) {
    source->setClip(song);
    source->play();
    source->playOneShot(song);
    // Two voices are sounding here, the clip and the one-shot, and both must go with their object.
    Object::destroy(speaker);
    EXPECT_EQ(mixer().voiceCount(), 0);
}

}  // namespace
