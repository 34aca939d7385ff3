#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackManifest.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "tests/data/RhymePacks.h"
#include "tests/support/TempDir.h"

// The nursery-rhyme packs as they ship: made by tools/gen_rhymes.py from the melody and rhyme
// files of tools/content/ during the build.
namespace {

namespace fs = std::filesystem;

// The loudness of the whole clip: a sung rhyme is far above the hiss of a near-silent file.
double rmsOf(const engine::AudioClip& clip) {
    double sum = 0;
    for (std::int64_t f = 0; f < clip.frames(); ++f) {
        const double s = clip.sample(f, 0);
        sum += s * s;
    }
    return clip.frames() ? std::sqrt(sum / static_cast<double>(clip.frames())) : 0.0;
}

TEST(ShippedRhymesTest, EveryRhymePackHoldsItsSungClipAndItsPicture) {
    const fs::path store = testsupport::sourceDataDir() / "Store";
    for (std::string_view name : testsupport::kRhymePacks) {
        const std::string pack(name);
        SCOPED_TRACE(pack);
        auto opened = engine::PackBundle::open(pack, store / pack);
        ASSERT_TRUE(opened);
        auto bundle = *opened;

        auto clip = bundle->loadClip(pack).shared();
        ASSERT_TRUE(clip) << "the clip decodes as WAV";
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), 30.0);
        EXPECT_LE(clip->length(), 70.0);
        EXPECT_GT(rmsOf(*clip), 0.05) << "the clip is (nearly) silent";

        auto sprite = bundle->loadSprite(pack + ".png");
        ASSERT_TRUE(sprite) << "the picture decodes as PNG";
        EXPECT_EQ(sprite->texture()->width(), 512);
        EXPECT_EQ(sprite->texture()->height(), 512);

        auto manifest = engine::PackManifest::load(store / pack);
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->installTime(), pack == "twinkle_twinkle_little_star")
            << "only rhyme 1 comes with the app; the others are fetched on demand";
    }
}

}  // namespace
