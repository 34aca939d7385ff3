/*
 * Checks how a pack folder becomes an open bundle and how its assets are found, decoded, shared
 * and released. The first fixture uses short placeholder contents, enough for lookup and file
 * checks. The second writes a real PNG and WAV so that sprites and clips can decode. Handles
 * returned by the bundle take part in its lifetime rules: they keep an asset from being released
 * as unused, yet unloading the pack with its objects empties them.
 */
#include "engine/delivery/PackBundle.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "tests/engine/delivery/MediaBytes.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PackBundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fourth field is the file name on disk; left empty, the asset name is used, so
        // "Dog.jpg" is its own file while "Cat" lives in c.wav.
        ASSERT_TRUE(PackManifest::writeFolder(folder(), {{"Cat.jpg", AssetType::Image, "cat", ""},
                                                         {"Cat", AssetType::Audio, "meow", "c.wav"},
                                                         {"Dog.jpg", AssetType::Image, "dog", ""}})
                        .ok());
    }
    fs::path folder() const { return temp / "animals"; }
    test::TempFolder temp;
};

TEST_F(PackBundleTest, AssetsAreFoundByExactNameAndType) {
    auto bundle = PackBundle::open("animals", folder());
    ASSERT_TRUE(bundle.ok());
    // Names come back in the order they were written; sorting would put "Cat" before "Cat.jpg".
    EXPECT_EQ((*bundle)->names(), (std::vector<std::string>{"Cat.jpg", "Cat", "Dog.jpg"}));
    EXPECT_EQ((*bundle)->asset("Cat", AssetType::Audio)->bytes().valueOr(""), "meow");
    EXPECT_EQ((*bundle)->asset("Cat.jpg", AssetType::Image)->bytes().valueOr(""), "cat");
    EXPECT_FALSE((*bundle)->asset("Cat", AssetType::Image));
    EXPECT_FALSE((*bundle)->asset("cat.jpg", AssetType::Image));
}

TEST_F(PackBundleTest, MissingOrCutFilesFailTheOpen) {
    LogCapture log;
    // The file still exists but holds 1 of its 3 bytes, so a check for presence alone would let
    // the open succeed.
    fs::resize_file(folder() / "Dog.jpg", 1);
    EXPECT_FALSE(PackBundle::open("animals", folder()).ok());
    fs::remove(folder() / "Dog.jpg");
    EXPECT_FALSE(PackBundle::open("animals", folder()).ok());
    EXPECT_EQ(log.errorCount(), 2);
}

// The asset outlives its files here, so bytes() has to report the failed read. An empty string
// would look like a valid empty asset.
TEST_F(PackBundleTest, BytesOfARemovedPackAreAnErrorNotEmpty) {
    auto bundle = PackBundle::open("animals", folder());
    ASSERT_TRUE(bundle.ok());
    auto cat = (*bundle)->asset("Cat", AssetType::Audio);
    fs::remove_all(folder());
    LogCapture log;
    EXPECT_FALSE(cat->bytes().ok());
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace

namespace {

class PackBundleLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // "Cat.jpg" holds PNG bytes on purpose, so decoding cannot go by the name. "Broken" is
        // intact as a file, which lets the open succeed and leaves the failure to loadClip.
        ASSERT_TRUE(PackManifest::writeFolder(
                        folder(), {{"Cat.jpg", AssetType::Image, test::pngBytes(8, 4), ""},
                                   {"Cat", AssetType::Audio, test::wavBytes(0.5), "Cat.wav"},
                                   {"Notes", AssetType::Bytes, "do re mi", "notes.csv"},
                                   {"Broken", AssetType::Audio, "not a wav", "broken.wav"}})
                        .ok());
        auto opened = PackBundle::open("animals", folder());
        ASSERT_TRUE(opened);
        bundle = *opened;
    }
    fs::path folder() const { return temp / "animals"; }
    test::TempFolder temp;
    std::shared_ptr<PackBundle> bundle;
};

TEST_F(PackBundleLoadTest, PicturesClipsAndBytesLoadByTypeAndAreCachedWhileUsed) {
    AssetRef<Sprite> picture = bundle->loadSprite("Cat.jpg");
    ASSERT_TRUE(picture) << "a .jpg name holding another format still decodes";
    EXPECT_EQ(picture->texture()->width(), 8);
    AssetRef<const AudioClip> clip = bundle->loadClip("Cat");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    EXPECT_EQ(bundle->loadBytes("Notes").value_or(""), "do re mi");

    // The types are not mixed up, and an unknown name gives none without a log line.
    LogCapture log;
    EXPECT_FALSE(bundle->loadClip("Cat.jpg"));
    EXPECT_FALSE(bundle->loadSprite("Cat"));
    EXPECT_FALSE(bundle->loadClip("Lion"));
    EXPECT_EQ(log.errorCount(), 0);
    // Unlike the misses above, this asset exists with the right type, so its failure is worth a
    // log line.
    EXPECT_FALSE(bundle->loadClip("Broken"));
    EXPECT_EQ(log.errorCount(), 1) << "a clip that does not decode is logged";

    EXPECT_EQ(bundle->loadSprite("Cat.jpg"), picture) << "cached while in use";
    EXPECT_EQ(bundle->releaseUnused(), 0);
    picture.reset();
    clip.reset();
    // The sprite and the clip are the two released. The bytes of "Notes" and the failed "Broken"
    // do not count.
    EXPECT_EQ(bundle->releaseUnused(), 2);
    EXPECT_TRUE(bundle->loadSprite("Cat.jpg")) << "decoded again after the release";
}

TEST_F(PackBundleLoadTest, PackAssetsGoWithTheUnusedAssetsOfTheResources) {
    Resources resources(temp.path());
    auto opened = PackBundle::open("animals", folder(), &resources);
    ASSERT_TRUE(opened);
    std::shared_ptr<PackBundle> joined = *opened;
    AssetRef<Sprite> picture = joined->loadSprite("Cat.jpg");
    // The handle is a temporary that dies on this line; the shared pointer taken from it must be
    // enough to count as use.
    std::shared_ptr<const AudioClip> taken = joined->loadClip("Cat").shared();
    // Weak, so that the test itself does not keep the sprite alive and can see when its memory
    // goes.
    std::weak_ptr<Sprite> pictureMemory = picture.shared();
    EXPECT_EQ(resources.releaseUnused(), 0) << "a handle and a taken clip keep theirs";
    picture.reset();
    taken.reset();
    EXPECT_EQ(resources.releaseUnused(), 2);
    EXPECT_TRUE(pictureMemory.expired());
    joined.reset();
    EXPECT_EQ(resources.releaseUnused(), 0) << "a pack that is gone leaves the release";
}

TEST_F(PackBundleLoadTest, UnloadWithItsObjectsMakesEveryHandleNone) {
    AssetRef<Sprite> picture = bundle->loadSprite("Cat.jpg");
    AssetRef<const AudioClip> clip = bundle->loadClip("Cat");
    std::weak_ptr<Sprite> pictureMemory = picture.shared();
    ASSERT_TRUE(picture && clip);
    // Both handles are still in scope here, so they must turn empty because of the unload, not
    // because they were reset.
    bundle->Unload(true);
    EXPECT_FALSE(picture);
    EXPECT_FALSE(clip);
    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_FALSE(clip.shared());
    EXPECT_TRUE(pictureMemory.expired()) << "nothing of the pack stays alive behind a handle";
}

TEST_F(PackBundleLoadTest, UnloadKeepingItsObjectsLeavesHandlesReadable) {
    AssetRef<const AudioClip> clip = bundle->loadClip("Cat");
    bundle->Unload(false);
    EXPECT_TRUE(clip);
    // Even a clip that is still held through an older handle is not handed out again.
    EXPECT_FALSE(bundle->loadClip("Cat")) << "but nothing new loads";
}

TEST_F(PackBundleLoadTest, AnUnloadedPackGivesNoAssets) {
    // The handle is dropped at once, leaving an unused clip in the pack. Had the unload kept it,
    // releaseUnused at the end would return 1 instead of 0.
    ASSERT_TRUE(bundle->loadClip("Cat"));
    bundle->Unload(true);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->loadClip("Cat"));
    EXPECT_FALSE(bundle->loadSprite("Cat.jpg"));
    EXPECT_FALSE(bundle->loadBytes("Notes"));
    EXPECT_EQ(bundle->releaseUnused(), 0) << "nothing of it is kept";
}

}  // namespace
