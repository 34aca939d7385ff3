/*
 * Runs VideoDecoder over the counter clips, whose pictures show their own numbers, so a picture
 * can be checked against the index and time reported with it. open() gives a decoder that next()
 * steps through and seek() moves; decodeSound() works apart from it and turns a whole sound track
 * into one AudioClip.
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
        // A frame has two layers: a failed result means an error, while a good result holding
        // nothing marks the end of the pictures.
        if (!*frame) break;
        const VideoFrame& f = **frame;
        ASSERT_EQ(f.picture->width(), 64);
        ASSERT_EQ(f.picture->height(), 48);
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
    // 2.4 s falls at 2.4 * 12 = 28.8, and the last key picture before that is 24. The same decoder
    // serves all rows, so it seeks backwards as well as forwards.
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
    // AAC codes sound in blocks of 1024 samples, about 0.046 s at this rate, so the length need
    // not be exactly 3 s.
    EXPECT_NEAR((*sound)->length(), 3.0, 0.05);

    auto none = VideoDecoder::decodeSound(cliptest::readClip("counter_video.mp4"), "counter");
    ASSERT_TRUE(none) << none.error().message;
    // Having no sound track is a success with a null clip, not an error.
    EXPECT_EQ(*none, nullptr);
}

}  // namespace
