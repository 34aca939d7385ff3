/*
 * Checks the picture codecs by encoding a tiny texture in memory and decoding it again, so no
 * picture files are needed. WebP bytes come straight from libwebp, PNG bytes from encodePng(). The
 * valid bytes go through both the decoder of their format and decodeImage(), which picks one by
 * content; damaged or mismatched bytes must give an error result and one logged line.
 */
#include "engine/media/ImageCodec.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// 3 × 2 pixels, each different, with a see-through and a half-transparent one.
Texture sample() {
    // The half-transparent pixel would come back changed if a codec multiplied its colours by
    // alpha without undoing it.
    Texture t("sample", 3, 2);
    t.setPixel(0, 0, {255, 0, 0, 255});
    t.setPixel(1, 0, {0, 255, 0, 255});
    t.setPixel(2, 0, {0, 0, 255, 255});
    t.setPixel(0, 1, {10, 20, 30, 128});
    t.setPixel(1, 1, {255, 255, 255, 255});
    t.setPixel(2, 1, {0, 0, 0, 0});
    return t;
}

std::string encodeWebPLossless(const Texture& t) {
    std::uint8_t* out = nullptr;
    // The row stride is in bytes, 4 for each RGBA pixel. The encoder allocates the output, so the
    // bytes are copied into the string before WebPFree() releases them.
    const size_t size =
        WebPEncodeLosslessRGBA(t.pixels().data(), t.width(), t.height(), t.width() * 4, &out);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

void expectSamePixels(const Texture& decoded, const Texture& original) {
    // A wrong size leaves this helper at once, before the loops could read outside the decoded
    // texture.
    ASSERT_EQ(decoded.width(), original.width());
    ASSERT_EQ(decoded.height(), original.height());
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            // A fully transparent pixel may come back with any colour; only alpha counts there.
            Rgba8 want = original.pixel(x, y);
            Rgba8 got = decoded.pixel(x, y);
            if (want[3] == 0)
                EXPECT_EQ(got[3], 0) << x << "," << y;
            else
                EXPECT_EQ(got, want) << x << "," << y;
        }
}

TEST(ImageCodecTest, WebPRoundTrip) {
    const Texture original = sample();
    const std::string bytes = encodeWebPLossless(original);
    ASSERT_FALSE(bytes.empty());
    // The decoders share one signature, so a pointer to either can run the same checks.
    for (auto* decode : {&decodeWebP, &decodeImage}) {
        auto texture = decode(bytes, "Sprites/Star");
        ASSERT_TRUE(texture.ok()) << texture.error().message;
        EXPECT_EQ((*texture)->name(), "Sprites/Star");
        expectSamePixels(**texture, original);
    }
}

TEST(ImageCodecTest, PngRoundTrip) {
    const Texture original = sample();
    auto bytes = encodePng(original);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    for (auto* decode : {&decodePng, &decodeImage}) {
        auto texture = decode(*bytes, "shot");
        ASSERT_TRUE(texture.ok()) << texture.error().message;
        expectSamePixels(**texture, original);
    }
}

TEST(ImageCodecTest, CorruptPicturesAreLoggedAndGiveNoTexture) {
    const std::string webp = encodeWebPLossless(sample());
    const std::string png = *encodePng(sample());
    std::string webpBadBits = webp;
    // The first 20 bytes of a simple WebP file are its RIFF and chunk headers. Keeping them leaves
    // a recognisable container whose picture data is nonsense.
    for (size_t i = 20; i < webpBadBits.size(); ++i) webpBadBits[i] = '\xAA';
    using Decoder = Result<std::shared_ptr<Texture>> (*)(std::string_view, std::string);
    struct Case {
        const char* what;
        Decoder decode;
        std::string bytes;
        const char* logged;  // the start of the logged line
    };
    const std::vector<Case> cases = {
        {"WebP, empty", &decodeWebP, "", "Webp Load Error : "},
        {"WebP, cut short", &decodeWebP, webp.substr(0, webp.size() / 2), "Webp Load Error : "},
        {"WebP, scrambled", &decodeWebP, webpBadBits, "Webp Load Error : BitstreamError"},
        {"WebP given a PNG", &decodeWebP, png, "Webp Load Error : BitstreamError"},
        {"PNG, cut short", &decodePng, png.substr(0, png.size() - 20), "decodePng(\"bad\"): "},
        {"PNG, signature only", &decodePng, png.substr(0, 8), "decodePng(\"bad\"): "},
        {"PNG given a WebP", &decodePng, webp, "decodePng(\"bad\"): "},
        {"neither", &decodeImage, "GIF89a......", "decodeImage(\"bad\"): not a PNG or WebP"},
    };
    // The table pairs each decoder with bytes it must refuse and the start of the message
    // expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto texture = c.decode(c.bytes, "bad");
        ASSERT_FALSE(texture.ok());
        EXPECT_EQ(log.errorCount(), 1);
        // rfind() from position 0 can match only at the very start, so this tests a prefix. The
        // log line carries "error: " before the text that the result holds.
        EXPECT_EQ(log.text().rfind(std::string("error: ") + c.logged, 0), 0u) << log.text();
        EXPECT_EQ(texture.error().message.rfind(c.logged, 0), 0u) << texture.error().message;
    }
}

TEST(ImageCodecTest, EncodingATextureWithoutPixelsFails) {
    LogCapture log;
    EXPECT_FALSE(encodePng(Texture("empty", 0, 0)).ok());
    // A 2 × 2 RGBA texture needs 16 bytes and gets 3, so encoding must fail before reading past
    // them.
    EXPECT_FALSE(encodePng(Texture("short", 2, 2, std::vector<std::uint8_t>(3))).ok());
    EXPECT_EQ(log.errorCount(), 2);
}

}  // namespace
