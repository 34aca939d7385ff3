/*
 * Checks where AppConfig takes a value from and what it does with a file it can't use. Values come
 * from three layers: registered defaults, then the file, then set, each overriding the one before
 * whatever the order of the calls. A missing file is fine, while a malformed, oversized or
 * irregular one is refused as a whole and leaves the defaults in force. The last test covers the
 * default path, which depends on the environment.
 */
#include "engine/services/AppConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AppConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config.registerDefault("store.url", "https://default.example/");
        config.registerDefault("campaign", "kids");
    }
    // Each call replaces the same config.ini, so a test can load one content after another.
    fs::path write(const std::string& text) {
        const fs::path path = temp / "config.ini";
        std::ofstream(path) << text;
        return path;
    }
    test::TempFolder temp;
    AppConfig config;
};

TEST_F(AppConfigTest, FileOverridesDefaultsAndSetOverridesBoth) {
    // Covers a comment of each kind, a blank line and spaces around key and value. Only the first
    // equals sign splits a line, so "extra=x=y" gives "x=y".
    ASSERT_TRUE(config
                    .loadFile(write("# shop\n\n  store.url =  https://file.example/  \n"
                                    "; extra\nextra=x=y\n"))
                    .ok());
    EXPECT_EQ(config.get("store.url"), "https://file.example/");
    EXPECT_EQ(config.get("campaign"), "kids");
    EXPECT_EQ(config.get("extra"), "x=y");
    EXPECT_EQ(config.get("absent"), "");
    EXPECT_FALSE(config.has("absent"));

    config.set("campaign", "cli");
    ASSERT_TRUE(config.loadFile(write("campaign = file\n")).ok());
    EXPECT_EQ(config.get("campaign"), "cli");
}

TEST_F(AppConfigTest, MissingFileKeepsTheDefaults) {
    LogCapture log;
    EXPECT_TRUE(config.loadFile(temp / "none.ini").ok());
    EXPECT_EQ(config.get("campaign"), "kids");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(AppConfigTest, MalformedFileIsRefusedWholeAndItsValuesStayOutOfTheLog) {
    LogCapture log;
    // The first line is valid by itself, but the bad second line must keep it from taking effect.
    Status s = config.loadFile(write("campaign = secret-value\nno equals sign\n"));
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().message.find("line 2"), std::string::npos);
    EXPECT_EQ(config.get("campaign"), "kids");
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_FALSE(log.contains("secret-value"));
}

TEST_F(AppConfigTest, APipeInPlaceOfTheFileIsRefusedWithoutWaiting) {
    const fs::path path = temp / "config.ini";
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(config.loadFile(path).ok());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(config.get("campaign"), "kids");
    EXPECT_TRUE(log.contains("not a regular file"));
}

TEST_F(AppConfigTest, AFileOverTheCapIsRefusedWhole) {
    LogCapture log;
    std::string big = "campaign = file\n";
    // The valid setting lies well within the cap, so reading just the first part of the file would
    // wrongly yield "file".
    big += "# " + std::string(AppConfig::kMaxFileBytes, 'x') + "\n";
    EXPECT_FALSE(config.loadFile(write(big)).ok());
    EXPECT_EQ(config.get("campaign"), "kids");
    EXPECT_TRUE(log.contains("is larger than"));
    // Exactly at the cap is still read.
    std::string atCap = "campaign = file\n#";
    // The text so far is 17 characters; the filling leaves room for one newline, which brings the
    // total to the cap exactly.
    atCap += std::string(AppConfig::kMaxFileBytes - atCap.size() - 1, 'x') + "\n";
    ASSERT_EQ(atCap.size(), AppConfig::kMaxFileBytes);
    EXPECT_TRUE(config.loadFile(write(atCap)).ok());
    EXPECT_EQ(config.get("campaign"), "file");
}

TEST(AppConfigPathTest, DefaultPathFollowsXdgConfigHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv calls below may invalidate what getenv returned; after them the
    // old pointers are only tested for null.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("HOME", "/home/parent", 1);
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-test", 1);
    EXPECT_EQ(AppConfig::defaultPath("kidsapp"), fs::path("/etc/xdg-test/kidsapp/config.ini"));
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    // A relative XDG_CONFIG_HOME is ignored, as if it were unset, and the path falls back to HOME.
    EXPECT_EQ(AppConfig::defaultPath("kidsapp"),
              fs::path("/home/parent/.config/kidsapp/config.ini"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AppConfig::defaultPath("kidsapp"),
              fs::path("/home/parent/.config/kidsapp/config.ini"));

    // Needs no else, since the variable is already unset by now; HOME still holds the test's value
    // and does need one.
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
