/*
 * Runs Preferences against real files in a temporary data folder and checks what is kept in
 * memory, what reaches prefs.xml and what is logged. The constructor loads the file and each
 * setter saves before it returns, so a second Preferences on the same Files stands in for a
 * restart of the program. Failing reads and renames are injected through Files, and a LogCapture
 * opened just before the step under test counts its errors.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Xml.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

// The order of the members matters: files is built from temp.path(), so temp has to be declared
// first. It is also destroyed last, after files is gone. Each test gets a new fixture and so
// starts with an empty folder.
class PreferencesTest : public ::testing::Test {
  protected:
    testing::TempFolder temp;
    Files files{temp.path() / "data", temp.path() / "cache"};
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    // Texts that a careless XML writer would lose or change: an empty value, outer spaces, markup
    // characters, line breaks and tabs that attribute parsing turns into spaces unless escaped,
    // and a control character that XML 1.0 does not allow even as a reference.
    const std::string texts[] = {"EN",
                                 "",
                                 "  padded  ",
                                 "a < b & \"c\" > 'd'",
                                 "line one\nline two\r\n\tend",
                                 "नमस्ते",
                                 std::string("\x01 control"),
                                 "]]> <!-- -->"};
    {
        Preferences prefs(files);
        ASSERT_TRUE(prefs.setInt("launches", 3));
        // The lowest int has no positive counterpart, so a reader that parsed the digits first and
        // negated them afterwards would overflow.
        ASSERT_TRUE(prefs.setInt("lowest", INT_MIN));
        // The value is compared exactly after the reload, so it must be written with enough digits
        // to give the same float again; nine significant digits always suffice.
        ASSERT_TRUE(prefs.setFloat("volume", 0.1f));
        ASSERT_TRUE(prefs.setFloat("offset", -1.5e-7f));
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            ASSERT_TRUE(prefs.setString("text" + std::to_string(i), texts[i]));
        }
        ASSERT_TRUE(prefs.setString("key with \"quotes\" & <tags>\n", "odd key"));
    }
    LogCapture log;
    Preferences restarted(files);
    EXPECT_EQ(restarted.getInt("launches"), 3);
    EXPECT_EQ(restarted.getInt("lowest"), INT_MIN);
    EXPECT_EQ(restarted.getFloat("volume"), 0.1f);
    EXPECT_EQ(restarted.getFloat("offset"), -1.5e-7f);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // The default differs from every stored text, so a lost empty string shows up as "missing"
        // and does not pass for a stored one.
        EXPECT_EQ(restarted.getString("text" + std::to_string(i), "missing"), texts[i]) << i;
    }
    EXPECT_EQ(restarted.getString("key with \"quotes\" & <tags>\n"), "odd key");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Preferences prefs(files);
    EXPECT_TRUE(prefs.setInt("count", 7));
    EXPECT_TRUE(prefs.setFloat("speed", 2.5f));
    EXPECT_TRUE(prefs.setString("name", "7"));

    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
    EXPECT_EQ(prefs.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("missing", "none"), "none");
    // The stored text "7" would parse as a number, yet the default comes back: a getter never
    // converts between types. The same holds for an int read as a float below.
    EXPECT_EQ(prefs.getInt("name", -1), -1);
    EXPECT_EQ(prefs.getInt("speed", -1), -1);
    EXPECT_EQ(prefs.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("count", "def"), "def");

    // Setting another type replaces the value and its type.
    EXPECT_TRUE(prefs.setString("count", "seven"));
    EXPECT_EQ(prefs.getInt("count", -1), -1);
    EXPECT_EQ(prefs.getString("count"), "seven");
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    {
        Preferences prefs(files);
        EXPECT_TRUE(prefs.setInt("a", 1));
        EXPECT_TRUE(prefs.setInt("b", 2));
        ASSERT_TRUE(prefs.deleteKey("a"));
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_TRUE(prefs.has("b"));
    }
    {
        Preferences prefs(files);
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_EQ(prefs.getInt("b"), 2);
        ASSERT_TRUE(prefs.deleteAll());
    }
    Preferences prefs(files);
    EXPECT_FALSE(prefs.has("b"));
}

// The root adds one level, so a depth of n gives n + 1 nested elements. kMaxDataFileDepth is thus
// one level too deep, and kMaxDataFileDepth - 1 lands exactly on the limit.
std::string nestedPrefs(int depth) {
    std::string text = "<prefs>";
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text + "</prefs>";
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The last entry would be a valid file but for its padding, which takes it past
    // kMaxDataFileBytes.
    const std::string contents[] = {
        "not xml at all",
        "",
        "<prefs><int key=\"a\" value=",
        "<settings><int key=\"a\" value=\"1\" /></settings>",
        nestedPrefs(kMaxDataFileDepth),
        "<prefs><int key=\"a\" value=\"1\" />" + std::string(kMaxDataFileBytes, ' ') + "</prefs>",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.substr(0, 40));
        ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", content));
        LogCapture log;
        Preferences prefs(files);

        EXPECT_GE(log.errorCount(), 1);
        EXPECT_TRUE(log.contains("prefs.xml.corrupt"));
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_FALSE(files.exists(Folder::Data, "prefs.xml"));
        EXPECT_EQ(files.read(Folder::Data, "prefs.xml.corrupt").value(), content);
        // Frees the name for the next round; with the old copy still there, the next one would go
        // to prefs.xml.corrupt.1.
        ASSERT_TRUE(files.remove(Folder::Data, "prefs.xml.corrupt"));

        // Once the damaged file is out of the way, saving works again in the same run.
        ASSERT_TRUE(prefs.setInt("fresh", 1));
        EXPECT_EQ(Preferences(files).getInt("fresh"), 1);
    }
    // The real files are two levels deep; a few more levels are still read.
    ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", nestedPrefs(kMaxDataFileDepth - 1)));
    EXPECT_TRUE(Preferences(files).savesToFile());
    EXPECT_TRUE(files.exists(Folder::Data, "prefs.xml"));
}

TEST_F(PreferencesTest, APipeInPlaceOfTheFileIsSetAsideWithoutWaiting) {
    std::filesystem::create_directories(temp.path() / "data");
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((temp.path() / "data/prefs.xml").c_str(), 0600), 0);
    LogCapture log;
    Preferences prefs(files);
    EXPECT_TRUE(files.exists(Folder::Data, "prefs.xml.corrupt"));
    ASSERT_TRUE(prefs.setInt("fresh", 1));
    EXPECT_EQ(Preferences(files).getInt("fresh"), 1);
}

TEST_F(PreferencesTest, TwoBreaksKeepBothCopies) {
    for (const std::string content : {"first break", "second break"}) {
        ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", content));
        LogCapture log;
        Preferences prefs(files);
    }
    // The earlier copy keeps its name and the later one gets a number, so a second break does not
    // overwrite the first.
    EXPECT_EQ(files.read(Folder::Data, "prefs.xml.corrupt").value(), "first break");
    EXPECT_EQ(files.read(Folder::Data, "prefs.xml.corrupt.1").value(), "second break");
}

// A file the system fails to read, or a damaged one that cannot be set aside, is kept as found:
// the run goes on with defaults in memory and never writes over it.
TEST_F(PreferencesTest, AFileKeptAsFoundIsNeverWrittenDuringTheRun) {
    struct Case {
        const char* what;
        std::string content;
        Fault fault;
    };
    // The failed read has to come last: its intact file stays on disk after the loop, and the
    // final check reads the 9 from it.
    const Case cases[] = {
        {"set-aside fails", "damaged", Fault::FailRename},
        {"read fails", "<prefs><int key=\"launches\" value=\"9\" /></prefs>", Fault::FailRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", c.content));
        files.setFaultForTests(c.fault, 0, "prefs.xml");
        LogCapture log;
        Preferences prefs(files);
        // Cleared right after loading, so the refused saves below come from what the store decided
        // at load time and not from the fault itself.
        files.setFaultForTests(Fault::None);
        EXPECT_EQ(log.errorCount(), c.fault == Fault::FailRead ? 2 : 3);
        EXPECT_FALSE(prefs.savesToFile());
        EXPECT_EQ(prefs.getInt("launches", -1), -1);

        EXPECT_FALSE(prefs.setInt("launches", 1));
        EXPECT_EQ(prefs.getInt("launches"), 1);  // kept for this run
        EXPECT_FALSE(prefs.deleteAll());
        EXPECT_EQ(files.read(Folder::Data, "prefs.xml").value(), c.content);
        EXPECT_FALSE(files.exists(Folder::Data, "prefs.xml.corrupt"));
    }
    // The next start reads the file that the failed read left alone.
    EXPECT_EQ(Preferences(files).getInt("launches", -1), 9);
}

TEST_F(PreferencesTest, AnInvalidEntryIsSkippedAndTheRestKept) {
    // A number must fill the whole value: "12abc" is not read as 12, and an empty value is not
    // read as zero. Each bad entry logs one error, and the file itself does not count as damaged.
    ASSERT_TRUE(files.write(Folder::Data, "prefs.xml",
                            "<prefs><int key=\"bad\" value=\"12abc\" />"
                            "<float key=\"worse\" value=\"\" />"
                            "<int key=\"good\" value=\"5\" /></prefs>"));
    LogCapture log;
    Preferences prefs(files);
    EXPECT_EQ(prefs.getInt("good"), 5);
    EXPECT_FALSE(prefs.has("bad"));
    EXPECT_FALSE(prefs.has("worse"));
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(files.exists(Folder::Data, "prefs.xml"));
}

TEST_F(PreferencesTest, KeysInTheLogCannotForgeALine) {
    // The XML reader turns &#10; into a real line break inside the key. Logged as it is, the rest
    // of the key would look like a log line of its own, so it has to appear as a backslash and an
    // n.
    ASSERT_TRUE(files.write(Folder::Data, "prefs.xml",
                            "<prefs><int key=\"bad&#10;screen: Setting_Panel\" value=\"x\" />"
                            "</prefs>"));
    LogCapture log;
    Preferences prefs(files);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_FALSE(log.contains("\nscreen:"));
    EXPECT_TRUE(log.contains("bad\\nscreen: Setting_Panel"));
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheStoredFile) {
    Preferences prefs(files);
    ASSERT_TRUE(prefs.setInt("level", 1));
    // Saving ends in a rename, so a failure there leaves the previous prefs.xml whole.
    files.setFaultForTests(Fault::FailRename);
    {
        LogCapture log;
        Status saved = prefs.setInt("level", 2);
        EXPECT_FALSE(saved);
        EXPECT_EQ(log.errorCount(), 1);
    }
    // Memory and disk now differ: this run goes on with 2, while the next start gets the last
    // saved value, 1.
    EXPECT_EQ(prefs.getInt("level"), 2);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(Preferences(files).getInt("level"), 1);
}

}  // namespace
}  // namespace engine
