/*
 * Checks a disk cache that keeps packs by name and version hash. The tests store small file lists
 * through one cache object, then read them back through it or through a second object on the same
 * folder. They cover replacing a version, refusing names and refusing a version whose files no
 * longer match.
 */
#include "engine/delivery/BundleCache.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const Hash128 kV1 = *Hash128::parse("0123456789abcdef0123456789abcdef");
const Hash128 kV2 = *Hash128::parse("fedcba9876543210fedcba9876543210");

class BundleCacheTest : public ::testing::Test {
  protected:
    // Must stay declared before cache, whose initializer builds its path from temp.
    test::TempFolder temp;
    BundleCache cache{temp / "bundles"};
};

TEST_F(BundleCacheTest, ServesOnlyTheStoredVersionAndKeepsItAcrossRestarts) {
    ASSERT_TRUE(cache.ready());
    ASSERT_TRUE(cache.store("birds_pack_1", kV1, {{"Owl.jpg", AssetType::Image, "owl", ""}}).ok());

    // A second object on the same folder stands in for a restart: what it finds can come only from
    // disk.
    BundleCache reopened(temp / "bundles");
    EXPECT_TRUE(reopened.isVersionCached("birds_pack_1", kV1));
    EXPECT_FALSE(reopened.isVersionCached("birds_pack_1", kV2));
    EXPECT_FALSE(reopened.isVersionCached("toys_pack_1", kV1));
    EXPECT_FALSE(reopened.loadCached("birds_pack_1", kV2));

    auto bundle = reopened.loadCached("birds_pack_1", kV1);
    ASSERT_TRUE(bundle);
    auto owl = bundle->asset("Owl.jpg", AssetType::Image);
    ASSERT_TRUE(owl);
    EXPECT_EQ(owl->bytes().valueOr(""), "owl");
}

TEST_F(BundleCacheTest, StoringAVersionAgainReplacesItWhole) {
    ASSERT_TRUE(cache.store("rhyme_1", kV1, {{"Old", AssetType::Audio, "old", ""}}).ok());
    ASSERT_TRUE(cache.store("rhyme_1", kV1, {{"New", AssetType::Audio, "new", ""}}).ok());
    auto bundle = cache.loadCached("rhyme_1", kV1);
    ASSERT_TRUE(bundle);
    // The two stores are not merged: "Old" would show up here if they were.
    EXPECT_EQ(bundle->names(), std::vector<std::string>{"New"});
}

TEST_F(BundleCacheTest, NamesThatWouldLeaveTheCacheAreRefused) {
    LogCapture log;
    // Joined to the cache folder, this name would land beside "bundles", which is where the next
    // check looks.
    EXPECT_FALSE(cache.store("../escape", kV1, {{"x", AssetType::Bytes, "x", ""}}).ok());
    EXPECT_FALSE(fs::exists(temp / "escape"));
    EXPECT_FALSE(cache.isVersionCached("../escape", kV1));
    EXPECT_FALSE(cache.loadCached("", kV1));
}

TEST_F(BundleCacheTest, DamagedVersionIsNotServed) {
    ASSERT_TRUE(cache.store("clip_pack", kV1, {{"Clip", AssetType::Video, "frames", ""}}).ok());
    // The layout is name, hash text, then file. The empty fourth field at the store makes the
    // asset name the file name.
    fs::remove(temp / "bundles" / "clip_pack" / kV1.toString() / "Clip");
    LogCapture log;
    EXPECT_FALSE(cache.loadCached("clip_pack", kV1));
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
