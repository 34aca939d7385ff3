/*
 * Checks that DesktopLinkOpener hands a link to an external program as a single argument, with no
 * shell between them. Small scripts in a temporary folder stand in for the program and leave files
 * behind as proof that they ran. The opener keeps count of its running children, which waitAll()
 * or advance() collects. Refused links, programs that cannot be found and programs that fail are
 * covered too.
 */
#include "engine/services/DesktopLinkOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
    // The first line written is the number of arguments, followed by one line for each, so a link
    // split in two would show.
    std::ofstream(script)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args\"\n";
    // Without the execute permission the script could not be started.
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
    // A shell would run the parts in $( ) and backquotes and create the files checked below.
    // ${IFS} stands for a space there, so the link itself needs none.
    const std::string url = "https://example.org/?q=$(touch${IFS}pwned)&x=`id`;touch${IFS}pwned2";
    ASSERT_TRUE(opener.open(url).ok());
    // The script runs in its own process, so its output may be read only after it has ended.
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

// Puts a folder first on PATH for the life of the guard.
struct PathFirst {
    std::string saved;
    explicit PathFirst(const fs::path& folder) {
        const char* path = std::getenv("PATH");
        saved = path ? path : "";
        // Put in front of the old value, so that an ordinary PATH search would find the planted
        // programs first.
        setenv("PATH", (folder.string() + ":" + saved).c_str(), 1);
    }
    ~PathFirst() { setenv("PATH", saved.c_str(), 1); }
};

// A folder early on PATH (one a user or a download can write to) must not decide which
// program opens links: bare names come from the system folders only.
TEST(DesktopLinkOpenerTest, ABareNameIsStartedFromTheSystemFoldersNeverFromPath) {
    test::TempFolder temp;
    // The first name also exists in the system folders, the second only here. One must resolve to
    // the system's program and the other to nothing.
    for (const char* name : {"true", "kidsapp-planted-opener"}) {
        const fs::path planted = temp / name;
        std::ofstream(planted) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/planted-ran\"\n";
        fs::permissions(planted, fs::perms::owner_all);
    }
    PathFirst planted(temp.path());
    DesktopLinkOpener shadowed("true");
    EXPECT_TRUE(shadowed.open("https://x").ok()) << "the system's own program runs";
    shadowed.waitAll();

    DesktopLinkOpener plantedOnly("kidsapp-planted-opener");
    LogCapture log;
    EXPECT_FALSE(plantedOnly.open("https://x").ok());
    EXPECT_EQ(log.errorCount(), 1) << "a program missing from the system folders is reported";
    // Either planted script would have created this file, so one check covers both openers.
    EXPECT_FALSE(fs::exists(temp / "planted-ran"));
}

TEST(DesktopLinkOpenerTest, FailedOpenerIsCollectedOnAdvanceAndLogged) {
    DesktopLinkOpener opener("false");
    LogCapture log;
    // Starting "false" succeeds; its failure shows only in the exit status, which is read later.
    ASSERT_TRUE(opener.open("https://x").ok());
    // Bounded to 500 rounds with pauses of 2 ms, so a child that is never collected fails the test
    // after about a second instead of hanging it.
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        opener.advance(1.0 / 60);
        if (opener.running() > 0) ::usleep(2000);
    }
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
