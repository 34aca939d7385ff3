/*
 * Encodes a small picture at run time, writes it to a temporary data folder and decodes it back as
 * a texture, as a sprite and through a component on an image object. WebPRun makes that folder and
 * registers it as the engine's resource source, so a test builds one before it asks for a path.
 * Paths are given without the .bytes ending.
 */
#include "foundation/device/WebPController.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/device/LoadWebpImage.h"
#include "tests/support/TempDir.h"

namespace {

// A 3 × 2 picture, lossless, so that pixels compare exactly.
std::string webpBytes() {
    std::vector<std::uint8_t> rgba(3 * 2 * 4);
    // Byte i holds i * 10; the last of the 24 is 230, so no value wraps and each pixel is
    // different.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 10);
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), 3, 2, 3 * 4, &out);
    // The encoder allocated the buffer, so the bytes are copied out before WebPFree releases it.
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

// Shipped data with one good and one broken WebP file.
struct WebPRun {
    // Declared before the engine, so the folder is removed only after the engine that reads from
    // it is gone.
    testsupport::TempDir data;
    engine::Engine e;

    WebPRun() {
        std::filesystem::create_directories(data.path() / "Store");
        std::ofstream(data.path() / "Store" / "Banner.bytes", std::ios::binary) << webpBytes();
        std::ofstream(data.path() / "Store" / "Broken.bytes", std::ios::binary)
            << "RIFF....WEBPjunk";
        e.services().set(std::make_shared<engine::Resources>(data.path()));
    }
};

TEST(WebPController, DecodesPicturesFromResourceFiles) {
    WebPRun r;
    auto texture = WebPController::BytesToTexture(std::string("Store/Banner"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Pixel (1, 0) starts at byte 4, which gives 40, 50, 60, 70.
    EXPECT_EQ(texture->pixel(1, 0), (engine::Rgba8{40, 50, 60, 70}));

    auto sprite = WebPController::BytesToSpriteFromResource("Store/Banner");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().width, 3);
    EXPECT_EQ(sprite->rect().height, 2);
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_EQ(sprite->pivot().y, 0.5f);
}

TEST(WebPController, APictureThatDoesNotDecodeGivesNoneAndIsLoggedOnce) {
    WebPRun r;
    engine::LogCapture log;
    EXPECT_FALSE(
        WebPController::BytesToSprite(WebPController::getTExtassetFromPath("Store/Broken")));
    EXPECT_TRUE(log.contains("Webp Load Error : ")) << log.text();
    EXPECT_EQ(log.errorCount(), 1);
}

TEST(LoadWebpImage, DecodesOnceIntoTheRawImageFirst) {
    WebPRun r;
    engine::Object* picture = r.e.stage().createObject("Banner");
    // Kept inactive while it is put together, so that the loader is first enabled with its file
    // assigned and both image components in place.
    picture->setActive(false);
    auto* raw = picture->addComponent<engine::RawImage>();
    auto* image = picture->addComponent<engine::Image>();
    auto* loader = picture->addComponent<LoadWebpImage>();
    loader->AssignBytesFile = WebPController::getTExtassetFromPath("Store/Banner");

    picture->setActive(true);
    ASSERT_TRUE(raw->texture);
    EXPECT_FALSE(image->sprite) << "only the raw image gets the picture";
    EXPECT_TRUE(loader->isCheckedEnable);

    const auto first = raw->texture;
    picture->setActive(false);
    picture->setActive(true);
    // Comparing the pointers is enough: a second decoding would have put a new texture here.
    EXPECT_EQ(raw->texture, first) << "showing it again does not decode again";

    // Without a raw image the image takes a sprite.
    engine::Object* other = r.e.stage().createObject("Icon");
    other->setActive(false);
    auto* icon = other->addComponent<engine::Image>();
    other->addComponent<LoadWebpImage>()->AssignBytesFile = loader->AssignBytesFile;
    other->setActive(true);
    EXPECT_TRUE(icon->sprite);
}

}  // namespace
