/*
 * Checks the pack manifest reader and writer in both directions: XML text becomes entries looked
 * up by name and type together, and a folder or manifest written out is read back and compared.
 * Malformed input runs through one parameterized test, so another bad manifest needs a table row
 * and no new test body. The cases that touch the disk each work in their own TempFolder, and the
 * rest parse strings in memory.
 */
#include "engine/delivery/PackManifest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/delivery/PackFiles.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;

namespace {

const std::string kSum(64, 'a');

struct BadCase {
    // Becomes the suffix of the generated test name, so it has to be unique in the table and made
    // of letters and digits, with no spaces or dashes.
    std::string label;
    std::string xml;
};

class PackManifestRefusesTest : public ::testing::TestWithParam<BadCase> {};

// Checks only that parsing fails, not with which error. A row therefore proves its point only if
// the rest of its XML is acceptable; a second mistake in it would hide a lost check.
TEST_P(PackManifestRefusesTest, Refuses) {
    EXPECT_FALSE(PackManifest::parse(GetParam().xml).ok()) << GetParam().xml;
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, PackManifestRefusesTest,
    ::testing::Values(
        BadCase{"NotXml", "<pack><asset"}, BadCase{"WrongRoot", "<bundle/>"},
        BadCase{"UnknownElement", "<pack><file name='a' type='image' file='a'/></pack>"},
        BadCase{"UnknownType", "<pack><asset name='a' type='sprite' file='a'/></pack>"},
        BadCase{"NoName", "<pack><asset type='image' file='a'/></pack>"},
        BadCase{"ParentFile", "<pack><asset name='a' type='image' file='../a'/></pack>"},
        BadCase{"AbsoluteFile", "<pack><asset name='a' type='bytes' file='/etc/passwd'/></pack>"},
        BadCase{"HiddenFile", "<pack><asset name='a' type='bytes' file='.partial-x'/></pack>"},
        BadCase{"NoFile", "<pack><asset name='a' type='bytes'/></pack>"},
        BadCase{"BadSize", "<pack><asset name='a' type='bytes' file='a' size='12k'/></pack>"},
        BadCase{"NegativeSize", "<pack><asset name='a' type='bytes' file='a' size='-1'/></pack>"},
        BadCase{"ShortSum", "<pack><asset name='a' type='bytes' file='a' sha256='abc'/></pack>"},
        BadCase{"UnknownDelivery", "<pack delivery='on-demand'/>"},
        BadCase{"SameNameAndType",
                "<pack><asset name='a' type='audio' file='a'/>"
                "<asset name='a' type='audio' file='b'/></pack>"}),
    [](const auto& info) { return info.param.label; });

TEST(PackManifestTest, SameNameWithAnotherTypeIsAnotherAsset) {
    // The second sum is given as 64 capital letters and is expected back in lower case below, so
    // sums can be compared as plain strings.
    auto manifest = PackManifest::parse(
        "<pack><asset name='Apple' type='image' file='Apple.jpg' size='3'/>"
        "<asset name='Apple' type='audio' file='Apple.wav' size='4' sha256='" +
        std::string(64, 'A') + "'/></pack>");
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    ASSERT_TRUE(manifest->find("Apple", AssetType::Image));
    EXPECT_EQ(manifest->find("Apple", AssetType::Image)->file, "Apple.jpg");
    EXPECT_EQ(manifest->find("Apple", AssetType::Audio)->sha256, std::string(64, 'a'));
    EXPECT_FALSE(manifest->find("Apple", AssetType::Video));
    // 3 bytes for the image and 4 for the audio.
    EXPECT_EQ(manifest->totalSize(), 7u);
    // The image has a size but no sha256, and one incomplete entry is enough to make this false
    // for the whole manifest.
    EXPECT_FALSE(manifest->hasSizesAndSums());
}

// A pack folder is outside data: its manifest is capped like the data files, and a long one
// parses in linear time (100,000 entries took seconds when every entry searched the others).
TEST(PackManifestTest, LongManifestsParseQuicklyAndOversizedOnesAreRefusedUnread) {
    std::string xml = "<pack>";
    for (int i = 0; i < 100'000; ++i) {
        xml += "<asset name='a" + std::to_string(i) + "' type='image' file='f" + std::to_string(i) +
               "'/>";
    }
    xml += "</pack>";
    const auto started = std::chrono::steady_clock::now();
    auto manifest = PackManifest::parse(xml);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    EXPECT_EQ(manifest->entries().size(), 100'000u);
    // This is wall-clock time, so a heavily loaded machine counts against the limit too.
    EXPECT_LT(seconds, 2.0);

    test::TempFolder temp;
    // The two tags add 6 + 7 bytes to kMaxBytes spaces, which puts the text 13 bytes over the cap.
    // It is well-formed XML otherwise, so size is the only ground for refusing it.
    std::string huge = "<pack>" + std::string(PackManifest::kMaxBytes, ' ') + "</pack>";
    ASSERT_TRUE(packfiles::writeSynced(temp / "manifest.xml", huge).ok());
    auto refused = PackManifest::load(temp.path());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("larger than"), std::string::npos);
    EXPECT_FALSE(PackManifest::parse(huge).ok());
}

TEST(PackManifestTest, WrittenFolderListsSizesAndSumsOfItsFiles) {
    test::TempFolder temp;
    // The second asset is named Owl but stored as o.wav, which shows that lookup goes by the name
    // and not by the file.
    ASSERT_TRUE(PackManifest::writeFolder(temp / "p", {{"Owl.jpg", AssetType::Image, "owl", ""},
                                                       {"Owl", AssetType::Audio, "hoot", "o.wav"}})
                    .ok());
    auto manifest = PackManifest::load(temp / "p");
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    ASSERT_TRUE(manifest->hasSizesAndSums());
    const auto* owl = manifest->find("Owl", AssetType::Audio);
    ASSERT_TRUE(owl);
    EXPECT_EQ(owl->file, "o.wav");
    EXPECT_EQ(*owl->size, 4u);
    EXPECT_EQ(owl->sha256, packfiles::sha256Hex("hoot"));
    // The well-known digest of "abc" pins the hash itself.
    EXPECT_EQ(packfiles::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace

namespace {

TEST(PackManifestDelivery, InstallTimeIsKeptThroughTheText) {
    auto plain = engine::PackManifest::parse("<pack/>");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->installTime());
    auto shipped = engine::PackManifest::parse(R"(<pack delivery="install-time"/>)");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->installTime());
    // If toXml dropped the attribute, the text would still parse and quietly fall back to the
    // default of false, as the plain pack above does.
    auto again = engine::PackManifest::parse(shipped->toXml());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->installTime());
}

}  // namespace
