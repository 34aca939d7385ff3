/*
 * Checks how a child's settings XML is read and changed: the conversion of a stored text to a
 * number, and the split between setValue, which changes existing keys only, and addKey, which
 * creates missing ones only.
 */
#include "foundation/profiles/ChildSettingsFile.h"

#include <gtest/gtest.h>

#include "engine/io/Xml.h"

namespace {

TEST(ChildSettingsFileTest, ValueRule) {
    struct Case {
        std::string text;
        int value;
    };
    // Surrounding whitespace and a single sign are accepted; anything else makes the whole value
    // 0. So "2x" is 0 and not 2, and a number too large for an int gives 0 instead of the largest
    // int.
    const Case cases[] = {
        {"0", 0},   {"1", 1},   {"  3 ", 3}, {"\t7\n", 7},       {"-2", -2},
        {"+4", 4},  {"abc", 0}, {"", 0},     {"1.5", 0},         {"2x", 0},
        {"+-1", 0}, {"--1", 0}, {"- 1", 0},  {"99999999999", 0}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(ChildSettingsFile::toInt(c.text), c.value) << c.text;
}

TEST(ChildSettingsFileTest, WritesChangeOnlyKeysTheFileHolds) {
    auto document =
        engine::parseXml(
            "<ChildUser><Prefference><isSoundEnabled Value=\"0\" /><isSoundEnabled Value=\"5\" />"
            "</Prefference></ChildUser>",
            "test")
            .value();
    EXPECT_EQ(ChildSettingsFile::value(*document, "isSoundEnabled"), "0");  // the first of a name
    EXPECT_TRUE(ChildSettingsFile::setValue(*document, "isSoundEnabled", "1"));
    EXPECT_EQ(ChildSettingsFile::value(*document, "isSoundEnabled"), "1");

    // Returning false is not enough: the next check confirms that the failed write did not create
    // the key.
    EXPECT_FALSE(ChildSettingsFile::setValue(*document, "isMusicEnabled", "1"));
    EXPECT_FALSE(ChildSettingsFile::value(*document, "isMusicEnabled"));

    EXPECT_TRUE(ChildSettingsFile::addKey(*document, "isMusicEnabled", "0"));
    EXPECT_FALSE(ChildSettingsFile::addKey(*document, "isMusicEnabled", "1"));  // kept as it is
    EXPECT_EQ(ChildSettingsFile::value(*document, "isMusicEnabled"), "0");
}

}  // namespace
