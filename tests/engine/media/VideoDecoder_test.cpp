/*
 * Decodes short clips and checks the pictures, times, seeks, sound and colours that come out. Each
 * picture of the counter clips shows its own number, so a test can compare what was really decoded
 * with the index the decoder reports. Pictures are pulled with next, which gives an error, a frame
 * or, at the end of the clip, an empty value; seek changes where the following next starts. The
 * sound is decoded separately, from the whole file's bytes.
 */
#include "engine/media/VideoDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/media/ClipFixtures.h"

using namespace engine;

namespace {

TEST(VideoDecoderTest, DecodesEveryPictureInShowingOrderAtItsTime) {
    auto decoder = VideoDecoder::open(cliptest::clipBytes("counter_av.mp4"), "counter");
    ASSERT_TRUE(decoder) << decoder.error().message;
    std::vector<int> numbers;
    for (;;) {
        auto frame = (*decoder)->next();
        ASSERT_TRUE(frame) << frame.error().message;
        // A good result holding no frame is the end of the clip, not a failure.
        if (!*frame) break;
        const VideoFrame& f = **frame;
        ASSERT_EQ(f.picture->width(), 64);
        ASSERT_EQ(f.picture->height(), 48);
        // At 12 pictures a second, picture 6 is due at 0.5 s.
        EXPECT_NEAR(f.time, f.index / 12.0, 1e-6);
        EXPECT_EQ(cliptest::shownNumber(*f.picture), f.index);
        numbers.push_back(f.index);
    }
    ASSERT_EQ(numbers.size(), 36u);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(numbers[i], i);
}

TEST(VideoDecoderTest, SeeksToTheKeyPictureAtOrBeforeTheTime) {
    auto decoder = VideoDecoder::open(cliptest::clipBytes("counter_av.mp4"), "counter");
    ASSERT_TRUE(decoder) << decoder.error().message;
    // A key picture every half second (6 pictures).
    const std::pair<double, int> table[] = {{2.4, 24}, {0.6, 6}, {0.55, 6}, {0.45, 0}, {2.9, 30}};
    // 2.4 s falls in picture 28 (2.4 x 12 = 28.8), and the last key picture up to there is 24;
    // 0.45 s falls in picture 5, which leads back to 0. The table goes backwards as well as
    // forwards on one decoder.
    for (auto [to, key] : table) {
        SCOPED_TRACE(to);
        ASSERT_TRUE((*decoder)->seek(to));
        auto frame = (*decoder)->next();
        ASSERT_TRUE(frame && *frame);
        EXPECT_EQ((*frame)->index, key);
        EXPECT_EQ(cliptest::shownNumber(*(*frame)->picture), key);
    }
}

TEST(VideoDecoderTest, TheSoundTrackBecomesOneClip) {
    auto sound = VideoDecoder::decodeSound(cliptest::readClip("counter_av.mp4"), "counter");
    ASSERT_TRUE(sound) << sound.error().message;
    ASSERT_NE(*sound, nullptr);
    EXPECT_EQ((*sound)->sampleRate(), 22050);
    EXPECT_EQ((*sound)->channels(), 1);
    EXPECT_NEAR((*sound)->length(), 3.0, 0.05);

    // A clip without sound is a success with a null pointer, so callers must check both.
    auto none = VideoDecoder::decodeSound(cliptest::readClip("counter_video.mp4"), "counter");
    ASSERT_TRUE(none) << none.error().message;
    EXPECT_EQ(*none, nullptr);
}

}  // namespace

// Saturated patches come back as the colours they were made from, whichever matrix the clip
// was encoded and tagged with; converting a BT.709 clip with BT.601 misses the lion's mane by
// about 11 steps of red.
TEST(VideoDecoderTest, ColoursFollowTheClipsOwnMatrix) {
    struct Rgb {
        int r, g, b;
    };
    const Rgb patches[] = {{232, 137, 44}, {220, 40, 40},  {40, 180, 60},
                           {50, 80, 210},  {240, 220, 60}, {160, 60, 200}};
    for (const char* clip : {"patches_709.mp4", "patches_601.mp4"}) {
        SCOPED_TRACE(clip);
        auto decoder = VideoDecoder::open(cliptest::clipBytes(clip), "patches");
        ASSERT_TRUE(decoder) << decoder.error().message;
        auto frame = (*decoder)->next();
        ASSERT_TRUE(frame && *frame);
        const Texture& t = *(*frame)->picture;
        ASSERT_EQ(t.width(), 96);
        ASSERT_EQ(t.height(), 64);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            // The middle of each 32-pixel patch, three to a row, away from the blurred edges:
            // patch 4 is at x = 48, y = 48.
            const int x = (i % 3) * 32 + 16, y = (i / 3) * 32 + 16;
            // Four bytes a pixel in rows of 96: patch 4 starts at byte (48 x 96 + 48) x 4 = 18624.
            const std::uint8_t* p = t.pixels().data() + (static_cast<std::size_t>(y) * 96 + x) * 4;
            EXPECT_NEAR(p[0], patches[i].r, 4);
            EXPECT_NEAR(p[1], patches[i].g, 4);
            EXPECT_NEAR(p[2], patches[i].b, 4);
        }
    }
}

// Every picture has a time of zero or more, also the first after a seek.
TEST(VideoDecoderTest, NoPictureHasANegativeTime) {
    auto decoder = VideoDecoder::open(cliptest::clipBytes("counter_video.mp4"), "counter");
    ASSERT_TRUE(decoder) << decoder.error().message;
    // The second seek comes after the first pass has read to the end, so it also shows that a
    // finished decoder can be moved back.
    for (double to : {0.0, 0.5}) {
        ASSERT_TRUE((*decoder)->seek(to));
        for (;;) {
            auto frame = (*decoder)->next();
            ASSERT_TRUE(frame) << frame.error().message;
            if (!*frame) break;
            EXPECT_GE((*frame)->time, 0.0);
        }
    }
}
