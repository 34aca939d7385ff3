// The learn-rhymes catalogue on a small data folder of its own: note rows read once, faults and
// missing files logged and not kept, and the colour tables.
#include "music/rhymes/RhymesCSVController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"

namespace {

// Builds a temporary CSVFile folder with one good, one faulty and one empty note file, and a
// controller that reads them through the engine's Resources service. The tests ask for rows by
// rhyme id and then look at the load count, the address of the rows or the captured log to tell a
// kept result from a fresh read. Ids 1, 2 and 3 are the files written here; id 4 has none.
struct Catalogue {
    // Declared before the engine, so it is destroyed after it and the folder outlasts the
    // Resources service that reads from it.
    testsupport::TempDir data;
    engine::Engine e;
    RhymesCSVController* csv = nullptr;

    Catalogue() {
        put("twinkle_twinkle_little_star", "0#Twin#0.5\n0#kle#0.3\n4#twin#0.3\n");
        put("the_wheels_on_the_bus", "4#The#0.5\n9#wheels#0.3\n");
        put("rain_rain_go_away", "");
        // Set before the controller is created, so the service is in place whenever the controller
        // first asks for a note file.
        e.services().set(std::make_shared<engine::Resources>(data.path()));
        csv = e.stage().createObject("RhymesCSVController")->addComponent<RhymesCSVController>();
    }
    void put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(data.path() / "CSVFile");
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before anything reads it.
        std::ofstream(data.path() / "CSVFile" / (name + ".txt"), std::ios::binary) << text;
    }
    int loads(const std::string& name) {
        return e.service<engine::Resources>()->loadCount("CSVFile/" + name);
    }
};

TEST(RhymesCSVController, ReadsANoteFileOnceAndKeepsItsRows) {
    Catalogue c;
    EXPECT_EQ(c.csv->learnRhymesListLength(), 25);
    EXPECT_EQ(c.csv->getRhymesNameById(24), "Skip to My Lou");
    EXPECT_EQ(c.csv->getRhymesFileName(19), "do_re_mi");
    const SubRhymesCSVDetail& first = c.csv->getRhymesSubCSVData(1);
    EXPECT_EQ(first.lstCSVDataIndex, (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(first.lstCSVDataWord, (std::vector<std::string>{"Twin", "kle", "twin"}));
    // Taken after the first read and compared after the second, so the test does not depend on how
    // many loads one read costs.
    const int loads = c.loads("twinkle_twinkle_little_star");
    EXPECT_EQ(&c.csv->getRhymesSubCSVData(1), &first) << "not the very same rows";
    EXPECT_EQ(c.loads("twinkle_twinkle_little_star"), loads) << "read the resource again";
}

TEST(RhymesCSVController, AFaultyOrMissingFileIsLoggedAndReadAgainNextTime) {
    Catalogue c;
    engine::LogCapture log;
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(2).empty());
    EXPECT_TRUE(log.contains("CSVFile/the_wheels_on_the_bus line 2: the key is not 0 to 8"))
        << log.text();
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(4).empty());
    EXPECT_TRUE(log.contains("CSVFile/humpty_dumpty: no such note file")) << log.text();
    // Emptied so that the lines found below can come only from the second pair of calls.
    log.clear();
    // Nothing was kept: both are read and logged again.
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(2).empty());
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(4).empty());
    EXPECT_TRUE(log.contains("the_wheels_on_the_bus line 2")) << log.text();
    EXPECT_TRUE(log.contains("humpty_dumpty: no such note file")) << log.text();
    // An empty file is logged once; its empty rows are kept.
    log.clear();
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(3).empty());
    EXPECT_TRUE(c.csv->getRhymesSubCSVData(3).empty());
    // Two calls, one error: empty text reads without a fault, so its result is kept, unlike that
    // of rhyme 2.
    EXPECT_EQ(log.errorCount(), 1) << log.text();
}

TEST(RhymesCSVController, ColoursOfAPlayedAndAnUnplayedTile) {
    Catalogue c;
    EXPECT_EQ(c.csv->getEnableWordColor(0), (std::vector<std::string>{"#bf0b07", "#ff1a16"}));
    EXPECT_EQ(c.csv->getDisableWordColor(7), (std::vector<std::string>{"#fa7fb7", "#ff338c"}));
    EXPECT_EQ(c.csv->getDisableWordColor(1), (std::vector<std::string>{"#ff9b5c", "#fe6200"}));
}

}  // namespace
