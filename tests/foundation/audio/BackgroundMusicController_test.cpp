/*
 * Plays simulated launches and compares what is heard (clip, volume, playing or not) with
 * hand-written timelines. Tests start a change as a coroutine on a caller component, either for
 * entering a mode or through the hook that brings the menu music back, then run the clock to
 * chosen moments and sample the source. MusicTimeline begins with the menu music settled, while
 * tests of the start and of the packs use a plain AudioRun. Sample times have to ascend, because
 * the clock is run forward from one to the next.
 */
#include "foundation/audio/BackgroundMusicController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/screens/ScreenStackHooks.h"
#include "tests/foundation/audio/AudioRun.h"

namespace {

using audiotest::AudioRun;

// What the child hears from the background source at one moment.
struct Heard {
    double at;  // seconds after the step that starts the timeline
    const char* clip;
    float volume;
    bool playing = true;
};

// A launch whose background music has settled on the main-menu music at full volume.
struct MusicTimeline : AudioRun {
    // The music starts 2 s after launch and is at full volume by 2.4 s, so at 3.0 s timelines
    // begin from volume 1.
    MusicTimeline() { runTo(3.0); }

    // The mode name is set before the coroutine starts, because clip and fade depend on the mode.
    void enterMode(const std::string& mode) {
        modeName = mode;
        caller->startCoroutine(music->ChangeToGamePlayBackgroundMusic());
    }
    // As the screen stack does when the main menu is shown again.
    void backToMainMenu() {
        caller->startCoroutine(ScreenStackHooks::of(e).mainMenuBackgroundMusic());
    }

    // Offsets count from the absolute time passed as from, so a test can call this again with the
    // same start and carry on where the first call stopped. A missing clip ends the call before
    // its name is read.
    void expectTimeline(double from, const std::vector<Heard>& timeline) {
        for (const Heard& h : timeline) {
            runTo(from + h.at);
            SCOPED_TRACE("at +" + std::to_string(h.at) + " s");
            engine::AudioSource& source = *music->BackgroundSource;
            ASSERT_TRUE(source.clip());
            EXPECT_EQ(source.clip()->name(), h.clip);
            EXPECT_NEAR(source.volume(), h.volume, 0.03);
            EXPECT_EQ(source.isPlaying(), h.playing);
        }
    }
};

// The samples bracket the delayed start: silent at 1.9 s, near full volume at 2.4 s. With music
// off, the setting is changed before the clock runs, and the source must stay stopped.
TEST(BackgroundMusicStart, FadesInTwoSecondsAfterStartWhenMusicIsOn) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        AudioRun r;
        if (!musicOn) {
            ASSERT_TRUE(r.audio->SetMusicStatus(false));
        }
        r.runTo(1.9);
        EXPECT_FALSE(r.music->BackgroundSource->isPlaying());
        r.runTo(2.4);
        EXPECT_EQ(r.music->BackgroundSource->isPlaying(), musicOn);
        if (musicOn) {
            EXPECT_NEAR(r.music->BackgroundSource->volume(), 1.0f, 0.01);
        }
    }
}

// Timelines of entering a mode and coming back, from the moment the book starts the change.
TEST(BackgroundMusicChanges, FollowTheModeTable) {
    const std::string main = "MainMenuMusic";
    const std::string picture = "GamePlayMusicPictureMode";
    struct Case {
        const char* mode;
        std::vector<Heard> timeline;
    };
    const Case cases[] = {
        // Dips to 0.3 in 1 s, changes 1.3 s after the start of the dip, rises to 1 in 1.3 s.
        {"PictureMode",
         {{0.5, "MainMenuMusic", 0.65f},
          {1.0, "MainMenuMusic", 0.3f},
          {1.25, "MainMenuMusic", 0.3f},
          {1.35, "GamePlayMusicPictureMode", 0.3f},
          {1.95, "GamePlayMusicPictureMode", 0.65f},
          {2.7, "GamePlayMusicPictureMode", 1.0f}}},
        {"VideoMode",
         {{1.35, "GamePlayMusicPictureMode", 0.3f}, {2.7, "GamePlayMusicPictureMode", 1}}},
        {"PhoneMode", {{1.35, "GamePlayPhoneMode", 0.3f}, {2.7, "GamePlayPhoneMode", 1}}},
        {"AnimalBalloonMainPanel",
         {{1.35, "GamePlayMusicBalloonMode", 0.3f}, {2.7, "GamePlayMusicBalloonMode", 1}}},
        // The silent modes fade out in 1 s; the clip keeps running unheard.
        {"PianoMode_New",
         {{0.5, "MainMenuMusic", 0.5f}, {1.1, "MainMenuMusic", 0}, {4, "MainMenuMusic", 0}}},
        {"FireWorkMode", {{1.1, "MainMenuMusic", 0}}},
        {"RhymesMode", {{1.1, "MainMenuMusic", 0}}},
        {"LearnRhymes", {{1.1, "MainMenuMusic", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MusicTimeline m;
        const double t = m.now();
        m.enterMode(c.mode);
        m.expectTimeline(t, c.timeline);
    }
}

// The clip change cuts this dip short. Falling from 1 at 0.7 per second gives 0.405 at 0.85 s. The
// later samples fit a change at 0.9 s, at volume 0.37, and a rise to 1 over 1.3 s: at 1.55 s that
// is 0.37 + 0.63 * 0.65 / 1.3 = 0.685.
TEST(BackgroundMusicChanges, BackFromPictureModeTheMenuMusicReturnsAfterADip) {
    MusicTimeline m;
    m.enterMode("PictureMode");
    m.runTo(m.now() + 3);
    const double t = m.now();
    m.backToMainMenu();
    m.expectTimeline(t, {{0.5, "GamePlayMusicPictureMode", 0.65f},
                         {0.85, "GamePlayMusicPictureMode", 0.4f},
                         {0.95, "MainMenuMusic", 0.39f},
                         {1.55, "MainMenuMusic", 0.68f},
                         {2.3, "MainMenuMusic", 1.0f}});
    // Changed at about 0.9 s, the clip has played some 1.4 s by the last sample at 2.3 s. The
    // earlier menu music ran for over 2 s, so a resumed position would exceed the limit.
    EXPECT_LT(m.music->BackgroundSource->time(), 1.5) << "the menu music starts from its beginning";
}

// The silent mode fades the menu clip without stopping it, so coming back is a plain rise from 0
// to 1 in about 0.5 s. The unchanged start count and the later play position tell this from a
// restart.
TEST(BackgroundMusicChanges, BackFromTheMusicRoomTheVolumeRisesWithoutAClipChange) {
    MusicTimeline m;
    m.enterMode("PianoMode_New");
    m.runTo(m.now() + 3);
    const double ranFor = m.music->BackgroundSource->time();
    const int menuStarts = m.starts("MainMenuMusic");
    const double t = m.now();
    m.backToMainMenu();
    m.expectTimeline(t, {{0.25, "MainMenuMusic", 0.5f}, {0.55, "MainMenuMusic", 1.0f}});
    EXPECT_GT(m.music->BackgroundSource->time(), ranFor) << "it ran on under the silent mode";
    EXPECT_EQ(m.starts("MainMenuMusic"), menuStarts);
}

TEST(BackgroundMusicChanges, WithMusicOffNothingChangesAndTurningItOnPlaysTheHeldClip) {
    MusicTimeline m;
    ASSERT_TRUE(m.audio->SetMusicStatus(false));
    EXPECT_FALSE(m.music->BackgroundSource->isPlaying());
    // The stored flag is inverted: it reads 1 while music is off, in the child's values and in the
    // preferences alike.
    EXPECT_EQ(m.childValue("isMusicEnabled"), "1");
    EXPECT_EQ(m.run.prefs->getInt("isMusicEnabled"), 1);

    const double t = m.now();
    m.enterMode("PictureMode");
    // Both timelines measure from the same t, so the return to the menu happens at +3 s and is
    // sampled at +5 s. A volume still at 1 shows that no fade ran meanwhile.
    m.expectTimeline(t, {{3, "MainMenuMusic", 1, false}});
    m.backToMainMenu();
    m.expectTimeline(t, {{5, "MainMenuMusic", 1, false}});

    ASSERT_TRUE(m.audio->SetMusicStatus(true));
    m.expectTimeline(t, {{5.1, "MainMenuMusic", 1, true}});
}

// One change at a time: a change that begins stops the one still running and its fade.
TEST(BackgroundMusicChanges, LeavingQuicklyLeavesTheMenuMusicAtFullVolume) {
    struct Case {
        const char* what;
        std::function<void(MusicTimeline&)> before;  // how the mode was entered and left
        std::vector<Heard> after;                    // after the last change, from its start
    };
    const Case cases[] = {
        {"back during picture mode's dip, before its clip change",
         [](MusicTimeline& m) {
             m.enterMode("PictureMode");
             // The dip has reached 1 - 0.7 * 0.6 = 0.58 and the menu clip is still on. Picture
             // mode's clip change would be due 0.7 s after the return, so the sample at 1.0 s
             // catches a change that was not stopped.
             m.runTo(m.now() + 0.6);
             m.backToMainMenu();
         },
         {{1.0, "MainMenuMusic", 1}, {2.0, "MainMenuMusic", 1}, {4, "MainMenuMusic", 1}}},
        {"back during the music room's fade-out",
         [](MusicTimeline& m) {
             m.enterMode("PianoMode_New");
             m.runTo(m.now() + 0.2);
             m.backToMainMenu();
         },
         {{0.6, "MainMenuMusic", 1}, {1.5, "MainMenuMusic", 1}, {3, "MainMenuMusic", 1}}},
        {"a mode entered while the menu music is still coming back",
         [](MusicTimeline& m) {
             m.enterMode("PictureMode");
             m.runTo(m.now() + 3);
             m.backToMainMenu();
             // Half a second into the return the picture clip still plays, at about 0.65. The new
             // change dips from there, and at 2.0 s its rise has run for 0.7 s: 0.3 + 0.7 * 0.7 /
             // 1.3 = 0.68.
             m.runTo(m.now() + 0.5);
             m.enterMode("PictureMode");
         },
         {{2.0, "GamePlayMusicPictureMode", 0.68f}, {3, "GamePlayMusicPictureMode", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicTimeline m;
        c.before(m);
        m.expectTimeline(m.now(), c.after);
    }
}

// The mode is entered at 1.0 s, ahead of the delayed start at 2 s, which must not make a silent
// mode audible.
TEST(BackgroundMusicChanges, AModeEnteredBeforeTheMusicStartedStillGivesMenuMusicAfter) {
    AudioRun r;
    r.runTo(1.0);
    r.modeName = "PianoMode_New";
    r.caller->startCoroutine(r.music->ChangeToGamePlayBackgroundMusic());
    r.runTo(3.0);
    EXPECT_NEAR(r.music->BackgroundSource->volume(), 0, 0.01) << "silent in the music room";
    r.caller->startCoroutine(ScreenStackHooks::of(r.e).mainMenuBackgroundMusic());
    r.runTo(4.0);
    EXPECT_TRUE(r.music->BackgroundSource->isPlaying());
    EXPECT_NEAR(r.music->BackgroundSource->volume(), 1, 0.01);
}

// The change has to be carried by something that outlives its caller; tied to the destroyed
// object, it would stop during the dip.
TEST(BackgroundMusicChanges, AChangeOutlivesTheComponentThatStartedIt) {
    MusicTimeline m;
    m.enterMode("PictureMode");
    engine::Object::destroy(m.caller->object());  // the book hides its object after opening
    m.expectTimeline(m.now(), {{2.7, "GamePlayMusicPictureMode", 1}});
}

TEST(BackgroundMusicChanges, ChildSwitchRestartsTheCurrentClip) {
    MusicTimeline m;
    ASSERT_TRUE(m.profiles->OnAddNewUser("Bea", false));
    // With the inverted flag this turns music off for Child 1, who is still current, and leaves it
    // on for Bea.
    ASSERT_TRUE(m.profiles->SetCurrentChildValue("isMusicEnabled", "1", true));
    m.runTo(m.now() + 1);
    ASSERT_GT(m.music->BackgroundSource->time(), 1.5);

    ASSERT_TRUE(m.profiles->SetCurrentActiveChild("Bea", true, false));
    EXPECT_TRUE(m.music->BackgroundSource->isPlaying());
    EXPECT_LT(m.music->BackgroundSource->time(), 0.05);

    ASSERT_TRUE(m.profiles->SetCurrentActiveChild("Child 1", true, false));
    EXPECT_FALSE(m.music->BackgroundSource->isPlaying());
}

TEST(BackgroundMusicPhone, StopsForARhymeAndResumesOnlyWithMusicOn) {
    MusicTimeline m;
    m.music->StopBackgroundMusicForPhoneMode();
    EXPECT_FALSE(m.music->BackgroundSource->isPlaying());
    m.music->PlayBackgroundMusicForPhoneMode();
    EXPECT_TRUE(m.music->BackgroundSource->isPlaying());

    m.music->StopBackgroundMusicForPhoneMode();
    m.audio->StopBackgroundMusicinOurStory();
    m.music->PlayBackgroundMusicForPhoneMode();
    EXPECT_FALSE(m.music->BackgroundSource->isPlaying());
}

TEST(BackgroundMusicPacks, ClipsByNameAnswerNoneUntilAPackIsThere) {
    AudioRun r;
    EXPECT_EQ(r.music->GetAssetBundleSound("txt_Apple"), nullptr);
    EXPECT_EQ(r.music->GetAssetBundleSoundForVoice("Lion"), nullptr);

    auto apple = engine::AudioClip::tone("txt_Apple", 0.3, 440);
    auto lion = engine::AudioClip::tone("Lion", 0.3, 220);
    AudioLinks::englishSound = [&](const std::string& name) {
        return name == "txt_Apple" ? apple : nullptr;
    };
    AudioLinks::objectVoice = [&](const std::string& name) {
        return name == "Lion" ? lion : nullptr;
    };
    EXPECT_EQ(r.music->GetAssetBundleSound("txt_Apple"), apple);
    EXPECT_EQ(r.music->GetAssetBundleSound("Lion"), nullptr) << "each pack answers for itself";
    EXPECT_EQ(r.music->GetAssetBundleSoundForVoice("Lion"), lion);

    // The second argument is a delay in seconds: no start by 0.4 s, one by 0.6 s.
    r.music->PlayAssetBundleSound("txt_Apple", 0.5);
    r.runTo(0.4);
    EXPECT_EQ(r.starts("txt_Apple"), 0);
    r.runTo(0.6);
    EXPECT_EQ(r.starts("txt_Apple"), 1);
}

}  // namespace
