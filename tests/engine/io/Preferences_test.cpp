#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    testing::TempFolder temp;
    Files files{temp.path() / "data", temp.path() / "cache"};
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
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
        ASSERT_TRUE(prefs.setInt("lowest", INT_MIN));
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
        EXPECT_EQ(restarted.getString("text" + std::to_string(i), "missing"), texts[i]) << i;
    }
    EXPECT_EQ(restarted.getString("key with \"quotes\" & <tags>\n"), "odd key");
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Preferences prefs(files);
    prefs.setInt("count", 7);
    prefs.setFloat("speed", 2.5f);
    prefs.setString("name", "7");

    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
    EXPECT_EQ(prefs.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("missing", "none"), "none");
    EXPECT_EQ(prefs.getInt("name", -1), -1);
    EXPECT_EQ(prefs.getInt("speed", -1), -1);
    EXPECT_EQ(prefs.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("count", "def"), "def");

    // Setting another type replaces the value and its type.
    prefs.setString("count", "seven");
    EXPECT_EQ(prefs.getInt("count", -1), -1);
    EXPECT_EQ(prefs.getString("count"), "seven");
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    {
        Preferences prefs(files);
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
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

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string contents[] = {"not xml at all", "", "<prefs><int key=\"a\" value=",
                                    "<settings><int key=\"a\" value=\"1\" /></settings>"};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", content));
        LogCapture log;
        Preferences prefs(files);

        EXPECT_GE(log.errorCount(), 1);
        EXPECT_TRUE(log.contains("prefs.xml.corrupt"));
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_FALSE(files.exists(Folder::Data, "prefs.xml"));
        EXPECT_EQ(files.read(Folder::Data, "prefs.xml.corrupt").value(), content);

        ASSERT_TRUE(prefs.setInt("fresh", 1));
        EXPECT_EQ(Preferences(files).getInt("fresh"), 1);
    }
}

TEST_F(PreferencesTest, AnInvalidEntryIsSkippedAndTheRestKept) {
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

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheStoredFile) {
    Preferences prefs(files);
    ASSERT_TRUE(prefs.setInt("level", 1));
    files.setFaultForTests(Fault::FailRename);
    {
        LogCapture log;
        Status saved = prefs.setInt("level", 2);
        EXPECT_FALSE(saved);
        EXPECT_EQ(log.errorCount(), 1);
    }
    EXPECT_EQ(prefs.getInt("level"), 2);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(Preferences(files).getInt("level"), 1);
}

}  // namespace
}  // namespace engine
