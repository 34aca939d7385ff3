// The rhyme list's row pictures the build makes from the rhyme packs' scenes: one for every
// rhyme, a real picture (many colours), square.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "music/rhymes/SelectRhymes.h"
#include "tests/support/TempDir.h"

namespace {

// Walks the rhymes table, decodes the PNG named after each rhyme's bundle and checks its size, its
// shape and how many coarse colours a grid of its pixels holds. A file that cannot be opened or
// decoded ends the test at that rhyme; a wrong size or too few colours lets the loop go on.
TEST(RhymeRowPictures, EveryRhymeHasAColourfulPicture) {
    for (const PhotoDownloadAssetBundleDetails& rhyme :
         RhymesAssetBundleManager::makeRhymesTable()) {
        const auto path = testsupport::sourceDataDir() / (std::string(SelectRhymes::kRowPictures) +
                                                          rhyme.BundleAssetName + ".png");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto picture = engine::decodePng(bytes.str(), rhyme.BundleAssetName);
        ASSERT_TRUE(picture) << path;
        const engine::Texture& t = **picture;
        EXPECT_GE(t.width(), 128) << path << ": sharp in a 96-unit row";
        EXPECT_EQ(t.height(), t.width()) << path;
        std::set<int> colours;
        for (int y = 0; y < t.height(); y += 4)
            for (int x = 0; x < t.width(); x += 4) {
                const auto p = t.pixel(x, y);
                // Packs three steps of 32 into one number, so slight shading adds no colour: (200,
                // 100, 50) gives 6, 3, 1 and 384 + 24 + 1 = 409.
                colours.insert((p[0] / 32) << 6 | (p[1] / 32) << 3 | (p[2] / 32));
            }
        EXPECT_GT(colours.size(), 12u) << path << ": a picture, not a flat card";
    }
}

}  // namespace
