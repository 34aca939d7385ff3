/*
 * Runs a Resources object over a small data tree on disk and checks how requests become files,
 * which requests are refused and how long loaded content is kept. The fixture writes the tree
 * afresh for each test and puts one more file beside the root, as a target for paths that climb
 * out. The path tests go through resolve, exists and text. The cache tests hold shared pointers,
 * drop them and call releaseUnused, reading the load counters to tell a cache hit from a new load.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        for (const char* file :
             {"Locales/strings-EN.xml", "DataFiles/UserData.xml", "CSVFile/words.csv",
              "Mixed/Stage.png", "Mixed/Stage.txt", "Mixed/Stage.xml", "Pictures/star.png",
              "Pictures/two.png", "Pictures/two.webp", "Stages/Level1.5.xml"}) {
            // The content names its own file, so a test can tell from the text which file was
            // read.
            put(root / file, std::string("content of ") + file);
        }
        // A folder whose name ends like a resource file: the request "Folder" must still fail, as
        // only a file can be loaded.
        fs::create_directories(root / "Folder.xml");
        put(temp.path() / "secret.txt", "outside the data root");
    }

    static void put(const fs::path& path, const std::string& content) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Declaration order matters: root is built from temp and resources from root. All three exist
    // before the constructor body writes the tree.
    testing::TempFolder temp;
    fs::path root = temp.path() / "data";
    Resources resources{root};
};

TEST_F(ResourcesTest, ResolvesPathsWithoutExtension) {
    // "Mixed/Stage" has a .png, a .txt and an .xml beside each other, and the .xml wins; the full
    // name still reaches the .png. In "Stages/Level1.5" the ".5" belongs to the name, so .xml is
    // still added after it.
    const std::pair<const char*, const char*> cases[] = {
        {"Locales/strings-EN", "Locales/strings-EN.xml"},
        {"DataFiles/UserData", "DataFiles/UserData.xml"},
        {"Locales/strings-EN.xml", "Locales/strings-EN.xml"},
        {"CSVFile/words", "CSVFile/words.csv"},
        {"Mixed/Stage", "Mixed/Stage.xml"},
        {"Mixed/Stage.png", "Mixed/Stage.png"},
        {"Pictures/star", "Pictures/star.png"},
        {"Stages/Level1.5", "Stages/Level1.5.xml"},
        {"./Locales//strings-EN", "Locales/strings-EN.xml"},
    };
    for (const auto& [request, file] : cases) {
        SCOPED_TRACE(request);
        Result<fs::path> resolved = resources.resolve(request);
        ASSERT_TRUE(resolved) << resolved.error().message;
        EXPECT_EQ(*resolved, root / file);
        EXPECT_TRUE(resources.exists(request));
    }
    EXPECT_EQ(*resources.text("DataFiles/UserData").value(), "content of DataFiles/UserData.xml");
}

TEST_F(ResourcesTest, RefusesPathsOutsideTheRootAndReportsMissingOnes) {
    // "../secret.txt" names a file that does exist, so its refusal comes from leaving the root.
    // "Pictures/two" matches a .png and a .webp, and unlike "Mixed/Stage" it is refused.
    const char* cases[] = {"../secret",
                           "../secret.txt",
                           "Locales/../../secret",
                           "Locales/../strings-EN",
                           "/etc/passwd",
                           "",
                           "Locales/strings-XX",
                           "Nowhere/thing",
                           "Pictures/two",
                           "Folder"};
    for (const char* request : cases) {
        SCOPED_TRACE(request);
        LogCapture log;
        EXPECT_FALSE(resources.resolve(request));
        EXPECT_FALSE(resources.exists(request));
        auto text = resources.text(request);
        ASSERT_FALSE(text);
        EXPECT_NE(text.error().message.find(request), std::string::npos);
        EXPECT_TRUE(log.contains(text.error().message));
    }
    // Refused requests leave no entry behind in the cache.
    EXPECT_EQ(resources.loadedCount(), 0u);
}

TEST_F(ResourcesTest, CacheKeepsOneCopyUntilNothingUsesIt) {
    auto first = resources.text("Locales/strings-EN").value();
    auto second = resources.bytes("Locales/strings-EN").value();
    auto other = resources.text("CSVFile/words").value();
    // Compares the pointers, not the text: text and bytes share one entry for the same request.
    EXPECT_EQ(first, second);
    EXPECT_EQ(resources.loadCount("Locales/strings-EN"), 1);
    EXPECT_EQ(resources.loadedCount(), 2u);

    // Both entries are still held here, so nothing may go; once other is reset, only the words
    // entry is free.
    EXPECT_EQ(resources.releaseUnused(), 0);
    other.reset();
    EXPECT_EQ(resources.releaseUnused(), 1);
    EXPECT_EQ(resources.loadedCount(), 1u);
    EXPECT_EQ(*first, "content of Locales/strings-EN.xml");

    first.reset();
    second.reset();
    EXPECT_EQ(resources.releaseUnused(), 1);
    EXPECT_EQ(resources.loadedCount(), 0u);
    EXPECT_TRUE(resources.text("Locales/strings-EN"));
    // The load count outlives the release: one load before it and one after make 2.
    EXPECT_EQ(resources.loadCount("Locales/strings-EN"), 2);
}

TEST_F(ResourcesTest, TypedCacheLoadsOnceAndTakesPartInRelease) {
    struct Sprite {
        int width;
    };
    int loads = 0;
    auto loadSprite = [&] {
        ++loads;
        return std::make_shared<Sprite>(Sprite{64});
    };
    auto sprite = resources.cached<Sprite>("Pictures/star", loadSprite);
    auto again = resources.cached<Sprite>("Pictures/star", loadSprite);
    EXPECT_EQ(sprite, again);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(resources.loadCount<Sprite>("Pictures/star"), 1);
    // The same key for another type is another entry.
    auto bytes = resources.bytes("Pictures/star").value();
    EXPECT_NE(static_cast<const void*>(bytes.get()), static_cast<const void*>(sprite.get()));

    // A failed load is not cached, so the next call tries again.
    auto missing =
        resources.cached<Sprite>("Pictures/none", [] { return std::shared_ptr<Sprite>(); });
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(resources.loadedCount(), 2u);

    EXPECT_EQ(resources.releaseUnused(), 0);
    // Sprite and again point at one entry, so both must be dropped before it counts as unused.
    // With the bytes entry that makes two released, from three pointers.
    sprite.reset();
    again.reset();
    bytes.reset();
    EXPECT_EQ(resources.releaseUnused(), 2);
    resources.cached<Sprite>("Pictures/star", loadSprite);
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace engine
