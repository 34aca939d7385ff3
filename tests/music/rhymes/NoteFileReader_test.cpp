// The note-file reader on small texts, and every shipped note file read strictly.
#include "music/rhymes/NoteFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Feeds short literal texts through notefile::read and compares either the rows or the exact fault
// message, then puts the shipped CSVFile folder through the same reader. rowsOf turns the reader's
// parallel lists into comparable rows for the table of cases; the shipped files are judged by row
// count and by the playing time from autoplaySeconds. Row compares its float exactly, so the
// expected delays are values such as 0.25 that a float holds without rounding.
struct Row {
    int key;
    std::string word;
    float delay;
    bool operator==(const Row&) const = default;
};

// Entry i of the three lists makes one row, so the lists must be equally long.
std::vector<Row> rowsOf(const SubRhymesCSVDetail& d) {
    std::vector<Row> out;
    for (size_t i = 0; i < d.size(); ++i)
        out.push_back({d.lstCSVDataIndex[i], d.lstCSVDataWord[i], d.lstCSVDataDelay[i]});
    return out;
}

TEST(NoteFileReader, ReadsRowsOrNamesTheFaultyLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Row> rows;  // when it reads
        const char* fault;      // when it does not: "line N: what"
    };
    const Case cases[] = {
        {"two rows", "4#Twin#0.25\n0#kle#1\n", {{4, "Twin", 0.25f}, {0, "kle", 1}}, nullptr},
        {"no final line feed", "4#a#0.25\n0#b#1", {{4, "a", 0.25f}}, nullptr},
        {"one line without a line feed", "4#a#0.25", {}, nullptr},
        {"empty file", "", {}, nullptr},
        {"CRLF", "4#a#0.25\r\n0#b#1\r\n", {{4, "a", 0.25f}, {0, "b", 1}}, nullptr},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1#a#0.5\n",
         {{1, "a", 0.5f}},
         nullptr},
        {"a fourth field", "4#a#0.25#extra\n", {{4, "a", 0.25f}}, nullptr},
        {"an empty word, blanks and signs", " +7 ##  0.5 \n", {{7, "", 0.5f}}, nullptr},
        {"a group separator", "4#a#0,5\n", {{4, "a", 5}}, nullptr},
        {"groups of thousands", "4#a#1,000.5\n", {{4, "a", 1000.5f}}, nullptr},
        {"an exponent", "4#a#5e-1\n", {{4, "a", 0.5f}}, nullptr},
        {"a rest between keys",
         "4#a#1\n8##0.5\n4#b#1\n",
         {{4, "a", 1}, {8, "", 0.5f}, {4, "b", 1}},
         nullptr},
        {"a blank line inside", "4#a#1\n\n4#b#1\n", {}, "line 2: a blank line"},
        {"under three fields", "4#a#1\n4#b\n", {}, "line 2: fewer than three fields"},
        {"a key that is no number", "x#a#1\n", {}, "line 1: the key is not a number"},
        {"key 9", "9#a#1\n", {}, "line 1: the key is not 0 to 8"},
        {"key -1", "-1#a#1\n", {}, "line 1: the key is not 0 to 8"},
        {"a delay that is no number", "4#a#half\n", {}, "line 1: the delay is not a number"},
        {"nan", "4#a#nan\n", {}, "line 1: the delay is not a number"},
        {"inf", "4#a#inf\n", {}, "line 1: the delay is not a number"},
        {"hexadecimal", "4#a#0x1p3\n", {}, "line 1: the delay is not a number"},
        {"too large", "4#a#1e999\n", {}, "line 1: the delay is negative or not finite"},
        {"negative", "4#a#1\n4#b#-0.5\n", {}, "line 2: the delay is negative or not finite"},
        {"a rest first", "8##1\n4#a#1\n", {}, "line 1: a rest as the first row"},
        {"a rest after a rest", "4#a#1\n8##1\n8##1\n4#b#1\n", {}, "line 3: a rest after a rest"},
        {"a rest last", "4#a#1\n8##1\n", {}, "line 2: a rest as the last row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = notefile::read(c.text, "song");
        if (c.fault) {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().message, std::string("CSVFile/song ") + c.fault);
        } else {
            ASSERT_TRUE(read) << read.error().message;
            EXPECT_EQ(rowsOf(read->rows), c.rows);
        }
    }
}

TEST(NoteFileReader, WarnsOnlyWhenTextAfterTheLastLineFeedIsNotBlank) {
    auto cut = notefile::read("4#a#1\n0#b#1", "song");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->warning);
    // Blanks and a carriage return after the last line feed lose no row, so they raise no warning.
    for (const char* text : {"4#a#1\n", "4#a#1\n  \r"}) {
        auto read = notefile::read(text, "song");
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->warning) << text;
    }
}

// What the keyboard's autoplay takes from the first press to the last: 0.2 s and the next
// row's delay between presses, 0.4 s more after a rest, whose next row's delay is not used.
double autoplaySeconds(const SubRhymesCSVDetail& d) {
    double total = 0;
    // The first press is time zero, so row 0's delay adds nothing, and a list of one row takes 0
    // s.
    for (size_t i = 1; i < d.size(); ++i) {
        total += 0.2 + d.lstCSVDataDelay[i];
        // The comma keeps both steps under the if. Keys 4, 8, 4 with delays 1, 0.5, 1 give 0.2 +
        // 0.5 + 0.4 = 1.1 s, and the extra ++i passes over the last row.
        if (d.lstCSVDataIndex[i] == notefile::kRestKey) total += 0.4, ++i;
    }
    return total;
}

TEST(NoteFileReader, EveryShippedNoteFileIsALearnableRhyme) {
    const auto folder = testsupport::sourceDataDir() / "CSVFile";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto read = notefile::read(text.str(), entry.path().stem().string());
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_FALSE(read->warning);
        EXPECT_GE(read->rows.size(), 8u);
        EXPECT_LE(read->rows.size(), 200u);
        // Catches a delay written in milliseconds, or a file cut short.
        const double seconds = autoplaySeconds(read->rows);
        // Eight rows without delays take 7 x 0.2 = 1.4 s, so a file needs real delays to reach 10,
        // while a single delay of 300 already exceeds 120.
        EXPECT_GE(seconds, 10);
        EXPECT_LE(seconds, 120);
    }
    // Without this count an empty folder would pass, as the loop would check nothing.
    EXPECT_EQ(files, 25);
}

}  // namespace
