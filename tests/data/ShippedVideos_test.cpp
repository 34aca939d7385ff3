/*
 * Loads six shipped clips by resource path, checks their size, length, frame rate and sound, then
 * plays each with the engine's player in quarter-second steps. A row of the table holds the
 * expected values, and each row gets its own mixer and player, so nothing played earlier counts
 * towards the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "engine/media/Mixer.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayerState.h"
#include "tests/support/TempDir.h"

// The clips as they ship (made by tools/gen_videos.py during the build), reached as the app
// reaches them: by resource path through the resources, and played by the engine's player.
namespace {

TEST(ShippedVideos, EveryClipLoadsByItsResourcePathAndPlaysItsPicturesAndSound) {
    struct Clip {
        const char* path;
        int width, height;
        double length;
        bool sound;
    };
    const Clip clips[] = {
        {"VideoMode/local_video_1", 640, 360, 12.0, false},
        {"VideoMode/local_video_2", 640, 360, 12.0, false},
        {"VideoMode/local_video_3", 640, 360, 12.0, false},
        {"VideoMode/local_video_4", 640, 360, 12.0, false},
        {"VideoMode/Intro/CharacterIntro_Lion", 1280, 720, 3.5, true},
        {"VideoMode/Intro/CharacterIntro_Rabbit", 1280, 720, 4.0, true},
    };
    engine::Resources resources(testsupport::sourceDataDir());
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.path);
        auto clip = engine::VideoClip::load(resources, c.path);
        ASSERT_TRUE(clip) << clip.error().message;
        ASSERT_TRUE((*clip)->hasPictures());
        EXPECT_EQ((*clip)->width(), c.width);
        EXPECT_EQ((*clip)->height(), c.height);
        EXPECT_DOUBLE_EQ((*clip)->length(), c.length);
        EXPECT_DOUBLE_EQ((*clip)->frameRate(), 12);
        EXPECT_EQ((*clip)->hasSound(), c.sound);

        // Declared before the player, so it is destroyed after the player that was given its
        // address.
        engine::Mixer mixer;
        engine::VideoPlayerState player;
        player.setMixer(&mixer);
        std::string error;
        player.errorReceived.join([&](const std::string& m) { error = m; });
        player.setClip(*clip);
        player.play();
        // To the last picture, in quarter seconds.
        for (double t = -0.25; t < c.length - 0.25; t += 0.25) {
            mixer.advance(0.25);
            player.advance(0.25);
        }
        EXPECT_EQ(error, "");
        // One step more is taken than the picture shows: a 12 s clip gets 48 steps, yet the
        // picture expected is that of 11.75 s, 11.75 * 12 = 141. For the 3.5 s clip 14 steps lead
        // to picture 39.
        EXPECT_EQ(player.frameIndex(), static_cast<int>((c.length - 0.25) * 12));
        EXPECT_EQ(mixer.events().empty(), !c.sound) << "the greeting plays in the mixer";
    }
}

}  // namespace
