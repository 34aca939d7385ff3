/*
 * Checks the sound and music switches of the current child, the click sounds and delayed clips.
 * The child's stored values run opposite to their keys: "0" means on and "1" means off, and the
 * app-wide integers follow the same rule. `initAudioStatus` turns them into `SoundStatus` and
 * `MusicStatus`, while the setters write them back and raise the events. Sounds are judged by the
 * starts the mixer records, and the runs leave out background music.
 */
#include "foundation/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "foundation/profiles/ChildSettingsFile.h"
#include "tests/foundation/audio/AudioRun.h"

namespace {

using audiotest::AudioRun;

// ---- status from the child, and the click sounds ----

TEST(AudioManagerStatus, ClicksFollowTheCurrentChildsSoundSetting) {
    struct Case {
        const char* isSoundEnabled;
        const char* isMusicEnabled;
        bool sound, music;
        int clicks;
    };
    // Clicks depend on the sound value alone: in the third case music is off ("1") but sound is on
    // ("0"), so each click is heard once.
    const Case cases[] = {
        {"0", "0", true, true, 1},
        {"1", "0", false, true, 0},
        {"0", "1", true, false, 1},
        {"1", "1", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound ") + c.isSoundEnabled + ", music " + c.isMusicEnabled);
        AudioRun r(false);
        ASSERT_TRUE(r.profiles->SetCurrentChildValue("isSoundEnabled", c.isSoundEnabled, false));
        ASSERT_TRUE(r.profiles->SetCurrentChildValue("isMusicEnabled", c.isMusicEnabled, false));
        // Reads the two values just stored for the child into the status flags, on which the
        // clicks below depend.
        r.audio->initAudioStatus();
        EXPECT_EQ(r.audio->SoundStatus, c.sound);
        EXPECT_EQ(r.audio->MusicStatus, c.music);

        r.audio->PlayButtonClickSound();
        r.audio->PlayGameplayClickSound();
        r.e.step(1.0 / 60);
        EXPECT_EQ(r.starts("ButtonClick"), c.clicks);
        EXPECT_EQ(r.starts("GameClick"), c.clicks);
    }
}

TEST(AudioManagerStatus, SwitchingToAChildWithSoundOnMakesClicksAudibleAtOnce) {
    AudioRun r(false);
    ASSERT_TRUE(r.profiles->OnAddNewUser("Bea", false));
    // Turns sound off for the first child only; Bea keeps her own setting, which is on.
    ASSERT_TRUE(r.audio->SetSoundStatus(false));
    r.audio->PlayButtonClickSound();

    int announcedMusic = 0;
    std::vector<bool> announcedSound;
    // Joined after the change above, so only the switch to Bea is counted.
    r.audio->OnMusicStatusChangedEvent.join([&] { ++announcedMusic; });
    r.audio->OnSoundStatusChangedEvent.join([&](bool on) { announcedSound.push_back(on); });
    ASSERT_TRUE(r.profiles->SetCurrentActiveChild("Bea", true, false));
    EXPECT_TRUE(r.audio->SoundStatus);
    EXPECT_EQ(announcedMusic, 1);
    EXPECT_EQ(announcedSound, std::vector<bool>{true});

    r.audio->PlayButtonClickSound();
    r.e.step(1.0 / 60);
    // The total is one: the click made while sound was off was neither played nor saved up for
    // later.
    EXPECT_EQ(r.starts("ButtonClick"), 1);
}

TEST(AudioManagerStatus, QuickClicksOverlap) {
    AudioRun r(false);
    r.audio->PlayButtonClickSound();
    r.e.step(0.02);
    r.audio->PlayButtonClickSound();
    // With no music source in this run, the two voices are the two clicks.
    EXPECT_EQ(r.mixer().voiceCount(), 2) << "a second click must not cut the first";
}

// ---- changing a status ----

TEST(AudioManagerStatus, AChangeIsStoredForTheChildAndAnnounced) {
    struct Case {
        bool music;  // which status changes
        bool on;
        const char* childValue;
        int appWide;
    };
    const Case cases[] = {
        {true, false, "1", 1},
        {true, true, "0", 0},
        {false, false, "1", 1},
        {false, true, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music " : "sound ") + (c.on ? "on" : "off"));
        AudioRun r(false);
        const char* key = c.music ? "isMusicEnabled" : "isSoundEnabled";
        // Starts from the opposite of the wanted status, so that the call below is a real change:
        // to test "on", the child begins with "1", which is off.
        ASSERT_TRUE(r.profiles->SetCurrentChildValue(key, c.on ? "1" : "0", true));
        r.audio->initAudioStatus();
        int musicEvents = 0;
        std::vector<bool> soundEvents;
        r.audio->OnMusicStatusChangedEvent.join([&] { ++musicEvents; });
        r.audio->OnSoundStatusChangedEvent.join([&](bool on) { soundEvents.push_back(on); });

        ASSERT_TRUE(c.music ? r.audio->SetMusicStatus(c.on) : r.audio->SetSoundStatus(c.on));

        EXPECT_EQ(c.music ? r.audio->MusicStatus : r.audio->SoundStatus, c.on);
        // The app-wide value uses the same reversed meaning, 1 for off; the default of -1 would
        // show that nothing was written.
        EXPECT_EQ(r.run.prefs->getInt(key, -1), c.appWide);
        // Written to the child's file, so the next launch keeps it.
        auto stored = r.run.readXml("Child 1.xml");
        ASSERT_TRUE(stored);
        EXPECT_EQ(ChildSettingsFile::value(*stored, key), std::optional<std::string>(c.childValue));
        // Only the event of the changed status is raised. The sound event carries the new value;
        // the music event carries none, so it is just counted.
        EXPECT_EQ(musicEvents, c.music ? 1 : 0);
        EXPECT_EQ(soundEvents, c.music ? std::vector<bool>{} : std::vector<bool>{c.on});
    }
}

TEST(AudioManagerStatus, StorySilenceStoresNothingAndEndsWithTheChildsSetting) {
    AudioRun r(false);
    int musicEvents = 0;
    r.audio->OnMusicStatusChangedEvent.join([&] { ++musicEvents; });

    r.audio->StopBackgroundMusicinOurStory();
    EXPECT_FALSE(r.audio->MusicStatus);
    // The child's value still says on while the status is off, which is how the end of the story
    // can restore it.
    EXPECT_EQ(r.childValue("isMusicEnabled"), "0");
    r.audio->StartBackgroundMusicinOurStory();
    EXPECT_TRUE(r.audio->MusicStatus);
    // One event for the silence and one for its end.
    EXPECT_EQ(musicEvents, 2);

    // A child whose music is off stays silent after the story.
    ASSERT_TRUE(r.audio->SetMusicStatus(false));
    r.audio->StopBackgroundMusicinOurStory();
    r.audio->StartBackgroundMusicinOurStory();
    // The end of the story goes back to the child's setting and does not simply turn music on.
    EXPECT_FALSE(r.audio->MusicStatus);
}

// ---- delayed clips ----

TEST(AudioManagerPlayClip, PlaysOnceAfterTheDelayWhenSoundWasOnAtTheStart) {
    struct Case {
        const char* what;
        double delay;
        bool soundAtStart;
        bool turnSoundOnDuringDelay;
        int startsAtOnce, startsAfter;
    };
    // The sound status is taken when the clip is requested: in the third case it is off then, and
    // turning it on during the half second does not bring the clip back.
    const Case cases[] = {
        {"zero delay plays at once", 0, true, false, 1, 1},
        {"a delay waits", 0.5, true, false, 0, 1},
        {"sound off plays nothing, even when turned on meanwhile", 0.5, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioRun r(false);
        ASSERT_TRUE(r.audio->SetSoundStatus(c.soundAtStart));
        auto cheer = AudioRun::clip("Sounds/GoodJob");
        // The sequence runs on the caller's component, not on the audio service.
        r.caller->startCoroutine(r.audio->PlayClip(cheer, c.delay));
        // One frame is about 0.017 s, enough for a zero delay but far short of 0.5 s.
        r.e.step(1.0 / 60);
        EXPECT_EQ(r.starts("GoodJob"), c.startsAtOnce);
        if (c.turnSoundOnDuringDelay) {
            ASSERT_TRUE(r.audio->SetSoundStatus(true));
        }
        r.runTo(1.0);
        // The count covers the whole run, so a clip that started at once must still show one
        // start, not two.
        EXPECT_EQ(r.starts("GoodJob"), c.startsAfter);
    }
}

TEST(AudioManagerPlayClip, ADelayedClipOutlivingTheServiceDoesNothing) {
    AudioRun r(false);
    r.caller->startCoroutine(r.audio->PlayClip(AudioRun::clip("Sounds/GoodJob"), 0.5));
    // The waiting sequence belongs to the caller and survives this, so when the 0.5 s are over it
    // has to notice that the service is gone.
    engine::Object::destroy(r.audio->object());
    r.runTo(1.0);
    EXPECT_EQ(r.starts("GoodJob"), 0);
}

}  // namespace
