#include "engine/delivery/PackBundle.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PackBundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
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
    EXPECT_EQ((*bundle)->names(), (std::vector<std::string>{"Cat.jpg", "Cat", "Dog.jpg"}));
    EXPECT_EQ((*bundle)->asset("Cat", AssetType::Audio)->bytes().valueOr(""), "meow");
    EXPECT_EQ((*bundle)->asset("Cat.jpg", AssetType::Image)->bytes().valueOr(""), "cat");
    EXPECT_FALSE((*bundle)->asset("Cat", AssetType::Image));
    EXPECT_FALSE((*bundle)->asset("cat.jpg", AssetType::Image));
}

TEST_F(PackBundleTest, MissingOrCutFilesFailTheOpen) {
    LogCapture log;
    fs::resize_file(folder() / "Dog.jpg", 1);
    EXPECT_FALSE(PackBundle::open("animals", folder()).ok());
    fs::remove(folder() / "Dog.jpg");
    EXPECT_FALSE(PackBundle::open("animals", folder()).ok());
    EXPECT_EQ(log.errorCount(), 2);
}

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
