/*
 * Builds small WAV files in memory and checks what loadWav makes of them. The helpers nest: put16
 * and put32 write the numbers, fmtChunk and chunk wrap them with an id and size, and riff or wav
 * joins the chunks into a file. Valid files are checked for format, frame count and scaled
 * samples; broken ones must give an error that names the clip and the reason, and is logged once.
 */
#include "engine/media/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Writes the low byte first, as RIFF requires, whatever the byte order of the machine: 0x1234
// becomes 34 12.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// The defaults describe a well-formed 16-bit mono PCM file at 8000 Hz. The tests fill this struct
// by position, as in {1, 1, 8000, 16, 2}, so reordering the fields would silently change what they
// mean.
struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    int blockAlignDelta = 0;      // to write a block size that does not match the format
    std::uint16_t subFormat = 0;  // for the extensible header
};

std::string fmtChunk(const WavFormat& w) {
    std::string body;
    put16(body, w.tag);
    put16(body, w.channels);
    put32(body, w.rate);
    // Bytes per frame: stereo 16-bit gives 2 * 16 / 8 = 4. A delta of 2 on mono 16-bit writes 4
    // where 2 would match, which is how the block size error is provoked.
    const auto align = static_cast<std::uint16_t>(w.channels * w.bits / 8 + w.blockAlignDelta);
    put32(body, w.rate * align);
    put16(body, align);
    put16(body, w.bits);
    // With the extensible tag the real encoding sits in subFormat (1 for PCM, 3 for float), so the
    // loader has to look past the tag to decode the samples.
    if (w.tag == 0xFFFE) {
        put16(body, 22);  // extension size
        put16(body, w.bits);
        put32(body, 0);  // channel mask
        put16(body, w.subFormat);
        body.append(14, '\x01');  // rest of the sub-format GUID
    }
    std::string chunk = "fmt ";
    put32(chunk, static_cast<std::uint32_t>(body.size()));
    return chunk + body;
}

// The size field counts the body without its padding, while the next chunk must start at an even
// offset. For "abc" the size says 3, but the chunk takes 12 bytes: 8 of header, 3 of body and 1 of
// padding.
std::string chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    put32(c, static_cast<std::uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

// The size covers the "WAVE" mark and the chunks, hence the 4, but not the 8 bytes made up of
// "RIFF" and the size itself.
std::string riff(const std::string& chunks) {
    std::string s = "RIFF";
    put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

std::string wav(const WavFormat& w, const std::string& data) {
    // A chunk the loader does not know comes first, as editors like to write.
    return riff(chunk("LIST", "abc") + fmtChunk(w) + chunk("data", data));
}

std::string int16Data(std::vector<std::int16_t> samples) {
    std::string s;
    for (auto v : samples) put16(s, static_cast<std::uint16_t>(v));
    return s;
}

std::string floatData(std::vector<float> samples) {
    std::string s;
    for (float f : samples) {
        std::uint32_t raw;
        // Copies the bit pattern; a cast to an integer would convert the value instead and turn
        // 0.25 into 0.
        std::memcpy(&raw, &f, 4);
        put32(s, raw);
    }
    return s;
}

TEST(WavTest, DecodesEachSupportedEncoding) {
    struct Case {
        const char* what;
        WavFormat format;
        std::string data;
        int frames;
        std::vector<float> firstFrame;  // one value per channel
    };
    // Expected values follow from the scaling to -1..1. Eight-bit samples are unsigned around 128,
    // so 0xC0 is (192 - 128) / 128 = 0.5; 16-bit ones are divided by 32768, so 16384 is 0.5 and
    // -32768 is -1. The string lengths are given because a literal holding a zero byte would
    // otherwise be cut there.
    const std::vector<Case> cases = {
        {"8-bit mono", {1, 1, 8000, 8}, std::string("\x80\xC0\x00\xFF", 4), 4, {0.0f}},
        {"8-bit second sample", {1, 1, 8000, 8}, std::string("\xC0", 1), 1, {0.5f}},
        {"16-bit stereo", {1, 2, 22050, 16}, int16Data({16384, -32768, 0, 0}), 2, {0.5f, -1.0f}},
        {"float mono", {3, 1, 48000, 32}, floatData({0.25f, -0.75f, 1.0f}), 3, {0.25f}},
        {"extensible 16-bit", {0xFFFE, 1, 44100, 16, 0, 1}, int16Data({-16384, 1}), 2, {-0.5f}},
        {"extensible float",
         {0xFFFE, 2, 44100, 32, 0, 3},
         floatData({0.5f, 0.125f}),
         1,
         {0.5f, 0.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = loadWav(wav(c.format, c.data), "click");
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        EXPECT_EQ((*clip)->name(), "click");
        EXPECT_EQ((*clip)->channels(), c.format.channels);
        EXPECT_EQ((*clip)->sampleRate(), static_cast<int>(c.format.rate));
        EXPECT_EQ((*clip)->frames(), c.frames);
        EXPECT_DOUBLE_EQ((*clip)->length(), static_cast<double>(c.frames) / c.format.rate);
        for (int ch = 0; ch < c.format.channels; ++ch) {
            EXPECT_FLOAT_EQ((*clip)->sample(0, ch), c.firstFrame[ch]) << "channel " << ch;
        }
    }
}

TEST(WavTest, SixteenBitStaysCompactAndOddChunksArePadded) {
    // An odd-sized unknown chunk before fmt: the loader must skip its pad byte.
    std::string bytes = riff(chunk("junk", "x") + fmtChunk({}) + chunk("data", int16Data({100})));
    auto clip = loadWav(bytes, "pad");
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    // The samples are kept as 16-bit integers in memory rather than widened to float.
    EXPECT_TRUE((*clip)->isInt16());
    EXPECT_EQ((*clip)->frames(), 1);
}

TEST(WavTest, NonFiniteFloatSamplesBecomeSilence) {
    auto clip = loadWav(wav({3, 1, 8000, 32}, floatData({std::nanf(""), 0.5f})), "nan");
    ASSERT_TRUE(clip.ok());
    EXPECT_EQ((*clip)->sample(0, 0), 0.0f);
    // Only the NaN is replaced; the sample after it keeps its value.
    EXPECT_EQ((*clip)->sample(1, 0), 0.5f);
}

TEST(WavTest, MalformedFilesAreLoggedErrors) {
    const std::string good = wav({}, int16Data({1, 2, 3, 4}));
    // Four samples make 8 bytes of data. Dropping 3 leaves 5 while the chunk header still promises
    // 8.
    std::string cutData = good.substr(0, good.size() - 3);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each reason is only a fragment of the message, so the wording around it may change freely.
    // Changing the fragment itself means changing the loader and this table together.
    const std::vector<Case> cases = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"not RIFF", "RIFX" + good.substr(4), "not a RIFF/WAVE file"},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), "not a RIFF/WAVE file"},
        {"data cut short", cutData, "runs past the end"},
        {"no format", riff(chunk("data", int16Data({1}))), "no format chunk"},
        {"no data", riff(fmtChunk({})), "no data chunk"},
        {"format too short", riff(chunk("fmt ", "abcd") + chunk("data", "xx")), "too short"},
        {"24-bit", wav({1, 1, 8000, 24}, "abcdef"), "unsupported encoding"},
        {"ADPCM", wav({2, 1, 8000, 4}, "ab"), "unsupported encoding"},
        {"64-bit float", wav({3, 1, 8000, 64}, "abcdefgh"), "unsupported encoding"},
        {"three channels", wav({1, 3, 8000, 16}, "abcdef"), "channel count"},
        {"no channels", wav({1, 0, 8000, 16}, "ab"), "channel count"},
        {"zero rate", wav({1, 1, 0, 16}, "ab"), "sample rate"},
        {"block size", wav({1, 1, 8000, 16, 2}, "abcd"), "block size"},
        {"extensible ADPCM", wav({0xFFFE, 1, 8000, 16, 0, 2}, "ab"), "unsupported encoding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case, so the count of one error below is not mixed with earlier cases.
        LogCapture log;
        auto clip = loadWav(c.bytes, "broken");
        ASSERT_FALSE(clip.ok());
        EXPECT_NE(clip.error().message.find(c.reason), std::string::npos) << clip.error().message;
        EXPECT_NE(clip.error().message.find("\"broken\""), std::string::npos);
        EXPECT_EQ(log.errorCount(), 1);
    }
}

}  // namespace
