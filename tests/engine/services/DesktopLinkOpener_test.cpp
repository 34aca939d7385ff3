#include "engine/services/DesktopLinkOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/engine/delivery/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A stand-in opener that writes its argument count and arguments to a file beside it.
fs::path writeRecorder(const fs::path& folder) {
    const fs::path script = folder / "opener";
    std::ofstream(script)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesktopLinkOpenerTest, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    test::TempFolder temp;
    DesktopLinkOpener opener(writeRecorder(temp.path()).string());
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned)&x=`id`;touch${IFS}pwned2";
    ASSERT_TRUE(opener.open(url).ok());
    opener.waitAll();
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(readFile(temp / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(temp / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
}

TEST(DesktopLinkOpenerTest, RefusedSchemeStartsNothing) {
    test::TempFolder temp;
    DesktopLinkOpener opener(writeRecorder(temp.path()).string());
    LogCapture log;
    EXPECT_FALSE(opener.open("file:///etc/passwd").ok());
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_FALSE(fs::exists(temp / "args"));
}

TEST(DesktopLinkOpenerTest, MissingOpenerIsAnError) {
    DesktopLinkOpener opener("kidsapp-no-such-opener");
    LogCapture log;
    EXPECT_FALSE(opener.open("https://x").ok());
    EXPECT_EQ(log.errorCount(), 1);
}

TEST(DesktopLinkOpenerTest, FailedOpenerIsCollectedOnAdvanceAndLogged) {
    DesktopLinkOpener opener("false");
    LogCapture log;
    ASSERT_TRUE(opener.open("https://x").ok());
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        opener.advance(1.0 / 60);
        if (opener.running() > 0) ::usleep(2000);
    }
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
