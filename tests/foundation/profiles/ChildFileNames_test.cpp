#include "foundation/profiles/ChildFileNames.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "tests/support/TempDir.h"

namespace {

// Names that could reach outside the data folder or land on another file the app keeps.
TEST(ChildFileNamesTest, RefusesNamesThatAreUnsafeAsFileNames) {
    const std::string refused[] = {
        "",
        "   \t",
        "a/b",
        "..\\up",
        std::string("a\0b", 3),
        "tab\there",
        "bell\x07",
        "del\x7f",
        "c1\xC2\x85",
        ".",
        "..",
        ".hidden",
        "UserData",
        "userdata",
        "prefs",
        "Ada_Categaries",
        // Its files' names (with a write's temporary name or a set-aside copy) would pass the
        // system's 255-byte limit.
        std::string(ChildFileNames::kMaxStoredNameBytes + 1, 'L'),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ChildFileNames::checkFileSafe(name));
        EXPECT_FALSE(ChildFileNames::settingsFile(name));
        EXPECT_FALSE(ChildFileNames::categoriesFile(name));
        EXPECT_FALSE(ChildFileNames::checkNewName(name, {}));
    }
}

TEST(ChildFileNamesTest, BuildsBothFileNamesOfASafeName) {
    EXPECT_EQ(*ChildFileNames::settingsFile("Child 1"), "Child 1.xml");
    EXPECT_EQ(*ChildFileNames::categoriesFile("Child 1"), "Child 1_Categaries.xml");
    // Dots inside a name, and names that merely contain a reserved word, are fine.
    for (const std::string name : {"A.B", "My UserData", "Categaries", "x_categaries_y"}) {
        EXPECT_TRUE(ChildFileNames::checkFileSafe(name)) << name;
    }
}

// The longest stored name still names files that can be written, replaced and set aside.
TEST(ChildFileNamesTest, TheLongestStoredNameNamesFilesTheSystemTakes) {
    testsupport::TempDir home;
    engine::Files files(home.path() / "data", home.path() / "cache");
    const std::string name(ChildFileNames::kMaxStoredNameBytes, 'L');
    ASSERT_TRUE(ChildFileNames::checkFileSafe(name));
    for (const std::string& file :
         {*ChildFileNames::settingsFile(name), *ChildFileNames::categoriesFile(name)}) {
        ASSERT_TRUE(files.write(engine::Folder::Data, file, "a"));
        ASSERT_TRUE(files.write(engine::Folder::Data, file, "b")) << "replaced through a temporary";
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(files.setAside(engine::Folder::Data, file, ".corrupt"));
            ASSERT_TRUE(files.write(engine::Folder::Data, file, "c"));
        }
    }
}

TEST(ChildFileNamesTest, NewNamesAreShortAndUniqueIgnoringCaseAndSurroundingSpace) {
    const std::vector<std::string> roster = {"Child 1", "Asha"};
    const std::string devanagari24 = [] {
        std::string s;
        for (int i = 0; i < 24; ++i) s += "\xE0\xA4\x86";  // 24 characters, 72 bytes
        return s;
    }();
    struct Case {
        std::string name;
        bool allowed;
    };
    const Case cases[] = {
        {"Ravi", true},
        {"child 1", false},
        {"ASHA", false},
        // A parent cannot tell these from "Asha" in a list.
        {"Asha ", false},
        {"  asha", false},
        {"\xC2\xA0"
         "Asha\xE3\x80\x80",
         false},          // no-break and ideographic spaces
        {"As ha", true},  // space inside the name is part of it
        {std::string(24, 'x'), true},
        {std::string(25, 'x'), false},
        {devanagari24, true},
        {devanagari24 + "\xE0\xA4\x86", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(ChildFileNames::checkNewName(c.name, roster)), c.allowed)
            << c.name;
    }
    // A stored name with surrounding space counts the same way against a new one.
    EXPECT_FALSE(ChildFileNames::checkNewName("Ann", {"Ann "}));
    EXPECT_TRUE(ChildFileNames::checkNewName("Anna", {"Ann "}));
}

}  // namespace
