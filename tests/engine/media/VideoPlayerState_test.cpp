/*
 * Tests the VideoPlayerState machine, which moves only when advance() is called. The first fixture
 * uses clips that have just a length, to pin down preparing, starting, pausing, looping and
 * failing through the notifications raised. The second plays the fixture MP4 files with a Mixer
 * attached and checks that pictures and sound keep to the player's time. Requests such as play()
 * raise nothing themselves; notifications come from a later advance(), and the advance that
 * prepares a clip adds no playback time.
 */
#include "engine/media/VideoPlayerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/Mixer.h"
#include "tests/engine/media/ClipFixtures.h"

using namespace engine;

namespace {

// Every notification in the order raised, with the player's time then.
class VideoPlayerStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        player.prepareCompleted.join([this] { note("prepared"); });
        player.started.join([this] { note("started"); });
        player.loopPointReached.join([this] { note("end"); });
        // The message is kept apart from the log, so tests can compare the order of notifications
        // without the exact error text.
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
    // Has a length but no pictures or sound, so these tests depend on the time given to advance()
    // and on nothing decoded.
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

    // The first quarter went to preparing, so these three give 0.75 s; the fourth below reaches 1
    // s, raises "end" and puts the time back to 0.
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
    // Preparing was done by the earlier run(1), so all ten quarters play: two full passes of 1 s
    // and 0.5 s of the third.
    run(10);  // 2.5 s of playback
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
}

TEST_F(VideoPlayerStateTest, PrepareNotifiesOnTheNextAdvanceAndPlayStartsAtOnceAfter) {
    player.setClip(oneSecond);
    player.prepare();
    // prepare() is only a request; the work and its notification wait for the next advance.
    EXPECT_FALSE(player.isPrepared());
    run(1);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(log, (std::vector<std::string>{"prepared"}));
    EXPECT_FALSE(player.isPlaying());

    player.play();
    // The state changes inside play() when the clip is already prepared, but "started" is still
    // raised by the advance that follows.
    EXPECT_TRUE(player.isPlaying());
    run(1);
    EXPECT_EQ(log.back(), "started");
    EXPECT_DOUBLE_EQ(player.time(), 0.25) << "a prepared player plays from the first advance";
}

TEST_F(VideoPlayerStateTest, PauseHoldsTheTimeAndStopResetsIt) {
    player.setClip(oneSecond);
    player.play();
    // One quarter prepares and two play, so the pause holds the time at 0.5 s.
    run(3);
    player.pause();
    EXPECT_TRUE(player.isPaused());
    run(4);
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
    player.play();
    // Resuming needs no preparing advance, so this quarter counts in full: 0.5 + 0.25 = 0.75.
    run(1);
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
    EXPECT_EQ(std::count(log.begin(), log.end(), "started"), 2) << "resuming starts again";

    player.stop();
    EXPECT_EQ(player.time(), 0);
    // stop() also gives up the prepared state, so a later play() has to prepare again; pause()
    // keeps it.
    EXPECT_FALSE(player.isPrepared());
    run(4);
    EXPECT_EQ(player.time(), 0);
}

TEST_F(VideoPlayerStateTest, TimeIsClampedToTheLength) {
    player.setClip(oneSecond);
    // The clip's length is known before preparing, so the upper limit already applies here.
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
        // Unlike a clip, a file is not read until it is prepared, so its length is 0 until then.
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
    // One player goes through all the cases, so each also shows that an earlier failure does not
    // stick to the next source.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        if (c.url.empty())
            player.setClip(nullptr);
        else
            player.setUrl(c.url);
        LogCapture capture;
        player.play();
        // More advances than the failure needs, to show that the error is raised once and not
        // again on each step.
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
    // One quarter prepares and one plays, so the time is 0.25 s before the change and the 0 below
    // is a real reset.
    run(2);
    player.setClip(std::make_shared<VideoClip>("Dog", 3.0));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0);
    EXPECT_DOUBLE_EQ(player.length(), 3.0);
}

// ---- real clips: pictures and sound ----

// A player of the fixture clips with its sound in a recording mixer, both stepped in sixteenths
// of a second (exact in binary, so a step lands on a picture's time exactly).
class RealClipTest : public ::testing::Test {
  protected:
    static constexpr double kStep = 1.0 / 16;

    void SetUp() override {
        // The player keeps a pointer to the mixer, which is declared before it and so outlives it.
        player.setMixer(&mixer);
        player.started.join([this] { ++starts; });
        player.loopPointReached.join([this] { ++ends; });
        player.errorReceived.join([this](const std::string& m) { errors.push_back(m); });
    }
    std::shared_ptr<const VideoClip> clip(const std::string& file) {
        auto parsed = VideoClip::parse(cliptest::readClip(file), file);
        EXPECT_TRUE(parsed) << parsed.error().message;
        return parsed ? *parsed : nullptr;
    }
    // Unlike clip(), it reports no failure of its own and returns null, leaving the caller to
    // decide what that means.
    std::shared_ptr<const VideoClip> clipOf(const std::string& bytes, const char* name) {
        auto parsed = VideoClip::parse(bytes, name);
        return parsed ? *parsed : nullptr;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // A voice started during the player's advance first moves in the next step, just as
            // the player's time does. With the order swapped the voice would run one step ahead of
            // the pictures.
            mixer.advance(kStep);  // as the engine does: the mixer first in every frame
            player.advance(kStep);
        }
    }
    // The number on the picture shown; -1 without one.
    int shown() const { return player.texture() ? cliptest::shownNumber(*player.texture()) : -1; }
    std::vector<MixerEventKind> soundEvents() const {
        std::vector<MixerEventKind> kinds;
        for (const MixerEvent& e : mixer.events()) kinds.push_back(e.kind);
        return kinds;
    }
    // Follows the voice of the latest event, so after a seek or a loop it reads the voice that
    // replaced the old one; -1 when nothing has been recorded.
    double voiceTime() const {
        const auto events = mixer.events();
        return events.empty() ? -1 : mixer.voiceTime(events.back().voice);
    }

    Mixer mixer;
    VideoPlayerState player;
    int starts = 0, ends = 0;
    std::vector<std::string> errors;
};

TEST_F(RealClipTest, ShowsThePictureDueAtThePlayersTime) {
    player.setClip(clip("counter_av.mp4"));
    EXPECT_DOUBLE_EQ(player.length(), 3.0) << "the container's length";
    player.play();
    step();  // prepares and starts; the time runs from the next step
    ASSERT_TRUE(errors.empty()) << errors.front();
    struct At {
        int steps;  // since the start
        int picture;
    };
    // 12 pictures a second: the one due is the last whose time is not after the player's.
    const At table[] = {{0, 0}, {1, 0}, {2, 1}, {8, 6}, {16, 12}, {23, 17}, {40, 30}, {47, 35}};
    int done = 0;
    for (const At& at : table) {
        SCOPED_TRACE("at " + std::to_string(at.steps * kStep) + " s");
        // The table counts steps from the start, so only the difference from the last row is run.
        // At 23 steps the time is 1.4375 s, and 1.4375 * 12 = 17.25 makes picture 17 the one due.
        step(at.steps - done);
        done = at.steps;
        EXPECT_EQ(player.frameIndex(), at.picture);
        EXPECT_EQ(shown(), at.picture) << "the texture holds that picture";
    }
    // The 48th step since the start: 48 / 16 = 3 s, the length of the clip.
    step();
    EXPECT_EQ(ends, 1) << "the clip ends at its length";
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(shown(), 35) << "the last picture stays on screen";
}

TEST_F(RealClipTest, SoundStartsPausesResumesAndStopsWithThePlayer) {
    player.setClip(clip("counter_av.mp4"));
    player.play();
    step();
    ASSERT_EQ(soundEvents(), std::vector<MixerEventKind>{MixerEventKind::Start});
    const MixerEvent start = mixer.events().front();
    EXPECT_EQ(start.clip, "counter_av.mp4");
    EXPECT_EQ(start.source, player.soundSource());
    step(16);
    EXPECT_DOUBLE_EQ(voiceTime(), player.time()) << "in step after a second";

    player.pause();
    // The mixer goes on for half a second here, so a voice that was not paused would be at 2 s
    // instead of 1.5 s at the end.
    step(8);
    player.play();
    step(8);
    EXPECT_DOUBLE_EQ(player.time(), 1.5);
    EXPECT_DOUBLE_EQ(voiceTime(), 1.5) << "held while paused, resumed where the pictures are";
    player.stop();
    // A single Start shows that resuming went on with the held voice rather than beginning a new
    // one.
    EXPECT_EQ(soundEvents(),
              (std::vector<MixerEventKind>{MixerEventKind::Start, MixerEventKind::Pause,
                                           MixerEventKind::Unpause, MixerEventKind::Stop}));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(RealClipTest, TheSoundIsAToneAsLongAsTheClip) {
    player.setClip(clip("counter_av.mp4"));
    player.play();
    step();
    ASSERT_EQ(mixer.voiceCount(), 1);
    std::vector<float> out(22050);
    // Takes samples straight from the mixer without advancing the player, since just the sound
    // matters here.
    mixer.mix(out.data(), static_cast<int>(out.size()), 1);  // half a second at 44.1 kHz
    double energy = 0;
    int rises = 0;
    // Starts at 1 because each sample is compared with the one before it. A tone rises through
    // zero once in each period, so half a second of 440 Hz gives about 220 rises; a few either way
    // are allowed for the ends and the coding.
    for (std::size_t i = 1; i < out.size(); ++i) {
        energy += out[i] * out[i];
        rises += out[i - 1] < 0 && out[i] >= 0;
    }
    // The root mean square measures loudness whatever the sign of the samples; silence would give
    // 0.
    EXPECT_GT(std::sqrt(energy / out.size()), 0.05) << "not silent";
    EXPECT_NEAR(rises, 220, 3) << "440 Hz";
}

TEST_F(RealClipTest, AClipWithoutSoundPlaysNoVoice) {
    player.setClip(clip("counter_video.mp4"));
    player.play();
    // One step prepares and eight play 0.5 s, which makes picture 6 due.
    step(9);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(shown(), 6);
    EXPECT_TRUE(mixer.events().empty());
}

TEST_F(RealClipTest, SeekingMovesPicturesAndSoundTogether) {
    player.setClip(clip("counter_av.mp4"));
    player.play();
    step(3);
    struct Seek {
        double to;
        int picture;  // one step after the seek
    };
    // Far ahead, a little ahead, back, and back to the start: each from its key picture.
    const Seek table[] = {{2.0, 24}, {2.5, 30}, {0.75, 9}, {0, 0}};
    for (const Seek& s : table) {
        SCOPED_TRACE("to " + std::to_string(s.to));
        // The seek sets the time and the step adds 1/16 s. For 2.0 that is 2.0625 * 12 = 24.75, so
        // picture 24 is due, and the voice has to stand at 2.0625 s as well.
        player.setTime(s.to);
        step();
        EXPECT_EQ(shown(), s.picture);
        EXPECT_DOUBLE_EQ(voiceTime(), s.to + kStep);
    }
    EXPECT_EQ(mixer.voiceCount(), 1) << "each seek replaced the voice";

    player.pause();
    // Moving a paused player leaves the time at 1 s, where picture 12 is due. The held voice is
    // dropped because its place no longer fits, and playing again starts one from the new time.
    player.setTime(1.0);
    step();
    EXPECT_EQ(shown(), 12) << "a paused player shows the picture it was moved to";
    EXPECT_EQ(mixer.voiceCount(), 0);
    player.play();
    step();
    EXPECT_DOUBLE_EQ(voiceTime(), 1.0 + kStep);
}

TEST_F(RealClipTest, ALoopingClipStartsPicturesAndSoundAgain) {
    player.setClip(clip("counter_video.mp4"));
    player.setLooping(true);
    player.play();
    // A quarter second into the second pass, 0.25 * 12 = 3 pictures have gone by, so the count
    // began again at 0.
    step(1 + 16 + 4);  // prepare, one pass of 1 s, a quarter second more
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(shown(), 3);

    player.setClip(clip("counter_av.mp4"));
    player.setLooping(true);
    player.play();
    step(1 + 48 + 2);
    EXPECT_EQ(shown(), 1);
    // The first clip has no sound, so both starts belong to the second one: one for its first pass
    // and one for the pass after the loop.
    const auto events = soundEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), MixerEventKind::Start), 2)
        << "the sound starts again with the pictures";
    EXPECT_DOUBLE_EQ(voiceTime(), player.time());
}

TEST_F(RealClipTest, ABrokenFileRaisesOneErrorAndStops) {
    const std::string av = cliptest::readClip("counter_av.mp4");
    const std::string video = cliptest::readClip("counter_video.mp4");
    std::string damaged = video;
    const std::size_t pictures = damaged.find("mdat");
    ASSERT_NE(pictures, std::string::npos);
    for (std::size_t i = pictures + 64; i < damaged.size(); i += 5) damaged[i] = char(~damaged[i]);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"sound cut short", cliptest::cutInThePictures(av)},
        {"pictures cut short", cliptest::cutInThePictures(video)},
        {"damaged pictures", damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case because the same player and the same list of errors serve them
        // all.
        errors.clear();
        auto broken = clipOf(c.bytes, c.what);
        ASSERT_NE(broken, nullptr) << "the index is whole, so the file opens";
        LogCapture log;
        player.setClip(broken);
        player.play();
        // Four seconds, longer than either fixture clip lasts, and enough steps after the failure
        // to show that it is not raised again.
        step(16 * 4);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.isPrepared());
        EXPECT_EQ(mixer.voiceCount(), 0);
        EXPECT_EQ(log.errorCount(), 1) << log.text();
    }
}

TEST_F(RealClipTest, AFileThatDoesNotOpenIsAnError) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "cut_story.mp4";
    // Just the first 300 bytes are written, and the temporary stream closes the file before the
    // player is pointed at it.
    std::ofstream(path, std::ios::binary) << cliptest::readClip("counter_av.mp4").substr(0, 300);
    player.setUrl(path.string());
    LogCapture log;
    player.play();
    step(4);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the file, since the caller gave only an address.
    EXPECT_NE(errors.front().find("cut_story.mp4"), std::string::npos) << errors.front();
    // The file is opened while preparing, so a failure there comes before "started" could be
    // raised.
    EXPECT_EQ(starts, 0);
    std::filesystem::remove(path);
}

}  // namespace
