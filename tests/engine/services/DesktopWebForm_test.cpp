/*
 * Drives the desktop form poster against small shell scripts in a temporary folder, so no network
 * is needed. A successful post leaves the sender running as a child process, running counts such
 * children, and waitAll blocks until they have ended. A test therefore has to call waitAll before
 * it reads the files that the script writes. Refused input makes post return false with nothing
 * started.
 */
#include "engine/services/DesktopWebForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AppConfig.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A stand-in sender that writes its arguments and what it reads on its input beside itself.
fs::path writeRecorder(const fs::path& folder, const std::string& body) {
    const fs::path script = folder / "sender";
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it runs. Linux refuses to execute a file that is still open for
    // writing.
    std::ofstream(script) << "#!/bin/sh\n" << body;
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// $0 is the script's own path, so both files land in its folder whatever the current directory is.
// One argument per line lets a test match a whole argument between two newlines.
const char* kRecord =
    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\ncat > \"$(dirname \"$0\")/body\"\n";

}  // namespace

TEST(DesktopWebFormTest, TheShippedSettingSendsNothing) {
    AppConfig config;
    DesktopWebForm::registerDefaults(config);
    EXPECT_EQ(config.get(WebForm::kEndpointSetting), "");
    auto form = DesktopWebForm::fromConfig(config);
    LogCapture log;
    EXPECT_FALSE(form->post("/x.php", {{"a", "b"}}));
    EXPECT_EQ(form->running(), 0u);
}

TEST(DesktopWebFormTest, FieldsGoThroughTheInputNotTheCommandLine) {
    testsupport::TempDir temp;
    DesktopWebForm form("https://feedback.example.org/",
                        writeRecorder(temp.path(), kRecord).string());
    // Any shell that evaluated this text would run touch and leave a file named pwned, which the
    // last two checks look for.
    const std::string typed = "$(touch pwned); `id` & more";
    ASSERT_TRUE(
        form.post("/user_review/usercomments.php", {{"Comment", typed}, {"isPaying", "0"}}));
    form.waitAll();
    EXPECT_EQ(form.running(), 0u);
    EXPECT_EQ(readFile(temp.path() / "body"),
              "Comment=%24%28touch+pwned%29%3B+%60id%60+%26+more&isPaying=0");
    const std::string args = readFile(temp.path() / "args");
    // The newlines on both sides make this match one whole argument. The endpoint ends in a slash
    // and the path begins with one, yet the joined address has a single slash there.
    EXPECT_NE(args.find("\nhttps://feedback.example.org/user_review/usercomments.php\n"),
              std::string::npos)
        << args;
    EXPECT_EQ(args.find("touch"), std::string::npos) << "no typed text in the command line";
    EXPECT_FALSE(fs::exists(temp.path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST(DesktopWebFormTest, RefusedEndpointsAndPathsStartNothing) {
    testsupport::TempDir temp;
    const std::string sender = writeRecorder(temp.path(), kRecord).string();
    LogCapture log;
    DesktopWebForm plain("http://feedback.example.org", sender);
    EXPECT_FALSE(plain.post("/x.php", {}));
    DesktopWebForm good("https://feedback.example.org", sender);
    EXPECT_FALSE(good.post("/../x.php", {}));
    // The value alone fills kMaxBodyBytes, so the eight bytes of "Comment=" push the body over the
    // limit.
    EXPECT_FALSE(good.post("/x.php", {{"Comment", std::string(WebForm::kMaxBodyBytes, 'a')}}));
    EXPECT_EQ(plain.running() + good.running(), 0u);
    EXPECT_FALSE(fs::exists(temp.path() / "args"));
}

TEST(DesktopWebFormTest, ASenderThatFailsIsLoggedAndTheAppRunsOn) {
    testsupport::TempDir temp;
    // Quits without reading: the form may meet a closed input, which must not raise SIGPIPE.
    DesktopWebForm form("https://feedback.example.org",
                        writeRecorder(temp.path(), "exit 3\n").string());
    LogCapture log;
    (void)form.post("/x.php", {{"Comment", std::string(20000, 'a')}});
    // Whether the write meets the closed input depends on timing, so neither the result of post
    // nor an exact error count is checked.
    form.waitAll();
    EXPECT_EQ(form.running(), 0u);
    EXPECT_GE(log.errorCount(), 1);
}

TEST(DesktopWebFormTest, AMissingSenderIsAnError) {
    DesktopWebForm form("https://feedback.example.org", "kidsapp-no-such-sender");
    LogCapture log;
    // A program that cannot be started is reported by post itself, without waitAll.
    EXPECT_FALSE(form.post("/x.php", {{"a", "b"}}));
    EXPECT_EQ(log.errorCount(), 1);
}
