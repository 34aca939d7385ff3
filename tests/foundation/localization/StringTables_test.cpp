// The shipped string tables: each language holds every id the app shows, and every id that the
// code, a template or a data file names is in every table. A missing id shows a child an empty
// label or an English word in a Hindi screen; these tests find it before a child does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/services/FakeDeviceProfile.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One language's table, kept in two forms. `entries` preserves repeated ids so a test can report
// them, while `byId` serves lookups and would hide them. A non-empty `error` means the file could
// not be parsed and the other two are empty.
struct Table {
    std::vector<std::pair<std::string, std::string>> entries;  // id, value in document order
    std::map<std::string, std::string> byId;                   // first value of each id
    std::string error;
};

// Reads one table from the source data folder. A parse failure is returned in `error` with the
// path instead of failing here, so the test that checks it can name the language.
Table readTable(const std::string& code) {
    Table t;
    const fs::path path = testsupport::sourceDataDir() / (LocaleManager::tablePath(code) + ".xml");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        t.error = path.string() + ": " + parsed.description();
        return t;
    }
    // Matches string elements at any depth. A missing name attribute yields an empty id, which the
    // test of ids reports.
    for (const pugi::xpath_node& n : doc.select_nodes("//string")) {
        std::string id = n.node().attribute("name").value();
        std::string value = n.node().text().get();
        t.entries.emplace_back(id, value);
        // emplace leaves an existing key alone, which is how the first value of a repeated id
        // wins.
        t.byId.emplace(id, value);
    }
    return t;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Accepts "txt" followed by an underscore or a capital, then only letters, digits and underscores.
// So "txt_play" and "txtShuffleOn" pass, while "txtname" fails on its lowercase fourth character.
bool looksLikeId(const std::string& s) {
    // The length test also makes the access to s[3] below valid.
    if (s.size() < 4 || s.compare(0, 3, "txt") != 0) return false;
    if (!(s[3] == '_' || (s[3] >= 'A' && s[3] <= 'Z'))) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The string literals of a C++ source that look like string-table ids, leaving out comments,
// raw strings, registered field names (`.field("txtID", …)`), prefixes that code completes at
// run time (`"txt_digit_" + name`) and names found in `objectNames` (children looked up by
// name, such as "txt_percentage").
std::set<std::string> idsInSource(const std::string& src,
                                  const std::set<std::string>& objectNames) {
    // A single pass over the source. Each branch leaves `i` on the last character of what it
    // consumed, so the loop's own increment moves just past it. An unterminated comment or raw
    // string ends the scan with the ids found so far.
    std::set<std::string> out;
    // Returns up to seven characters of code before position `at`, ignoring whitespace in between.
    // Seven is the length of "custom(", the longer of the two calls it is compared with.
    auto before = [&](std::size_t at) {
        std::size_t i = at;
        while (i > 0 && std::isspace(static_cast<unsigned char>(src[i - 1]))) --i;
        return src.substr(i >= 7 ? i - 7 : 0, i >= 7 ? 7 : i);
    };
    // Gives the first non-blank character from `at` on, or a null character at the end of the
    // source.
    auto nextNonSpace = [&](std::size_t at) {
        while (at < src.size() && std::isspace(static_cast<unsigned char>(src[at]))) ++at;
        return at < src.size() ? src[at] : '\0';
    };
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            // Jumps to the end of the line, so quotes inside a comment never start a literal.
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            // find() stops at the "*", so one more step reaches the "/".
            ++i;
        } else if (c == '\'') {
            // Character literals are skipped whole. Without this, the quote in '"' would open a
            // string and turn the scan inside out for the code after it.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            // The delimiter is whatever stands between the quote and the parenthesis. For
            // R"x(...)x" it is "x", so the text searched for is )x" with three characters, and
            // adding two to its position lands on the closing quote.
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            i = src.find(close, open);
            if (i == std::string::npos) break;
            i += close.size() - 1;
        } else if (c == '"') {
            // `start` is the first character inside the quotes. The loop steps over each escaped
            // character, so \" does not end the literal.
            const std::size_t start = i + 1;
            for (++i; i < src.size() && src[i] != '"'; ++i)
                if (src[i] == '\\') ++i;
            const std::string literal = src.substr(start, i - start);
            // By now `i` is on the closing quote, so continuing resumes right after the literal.
            if (!looksLikeId(literal) || objectNames.count(literal)) continue;
            // start - 1 is the opening quote, so this looks at the code in front of the literal
            // for a field registration.
            const std::string lead = before(start - 1);
            if (lead.ends_with("field(") || lead.ends_with("custom(")) continue;
            // A following "+" marks a prefix: "txt_digit_" + name is no complete id, and the
            // finished ones come from idsBuiltOrReadByName().
            if (nextNonSpace(i + 1) == '+') continue;
            out.insert(literal);
        }
    }
    return out;
}

// Component fields that hold a string-table id in templates and stages.
const std::set<std::string> kIdFields = {
    "txtID",           "txtAndroidID",         "otherLanguageID",   "txtDefaultID",
    "headerTextTag",   "favoriteUserTitleTxt", "FavoriteCenterTxt", "PlayNowTxtID",
    "DownloadNowTxtID"};

// Ids that code builds at run time from a prefix, and ids the screens read by name.
std::set<std::string> idsBuiltOrReadByName() {
    std::set<std::string> ids;
    for (const char* digit :
         {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"})
        ids.insert(std::string("txt_digit_") + digit);  // the parental gate's challenge words
    // Yields txtShareSchool1, txtShareSchool2, txtShareFamily1 and txtShareFamily2.
    for (const char* family : {"txtShareSchool", "txtShareFamily"})
        for (const char* n : {"1", "2"}) ids.insert(std::string(family) + n);
    for (const char* id :
         {"txt_gamename", "txt_ConnectionError", "txt_PostSuccess", "txtDeleteProfileConfirm",
          "txtInstrumentLocked", "txtInstrumentUnlocked", "txtHoldToLockInstrument",
          "txtHoldToUnLockInstrument", "txtShuffleOn", "txtShuffleOff", "txtRepeatOn",
          "txtRepeatOff", "txtRepeatAllOn", "txtRepeatAllOff", "txtFavoriteOn", "txtFavoriteOff",
          "txtOurStory_subject", "txtOurStory_message"})
        ids.insert(id);
    return ids;
}

// Lists the regular files below `root` at any depth. `extension` includes its dot, as in ".xml".
std::vector<fs::path> filesUnder(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> out;
    // The directory iterator throws on a missing folder; here such a folder simply contributes no
    // files.
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            out.push_back(entry.path());
    return out;
}

// Holds the table of each built-in locale, read once for the whole suite and shared by its tests,
// which only read them. The list comes from LocaleManager, so a locale added there is checked
// without a change here.
class StringTablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const Locale& l : LocaleManager::builtInLocales())
            tables()[l.languageLocale] = readTable(l.languageLocale);
    }
    // A function-local static is created on first use, so it does not depend on the initialization
    // order of other globals.
    static std::map<std::string, Table>& tables() {
        static std::map<std::string, Table> t;
        return t;
    }
    // at() throws when there is no "EN" entry, so English must stay among the built-in locales.
    static const Table& english() { return tables().at("EN"); }

    // Every id must be in every table: reports each missing one with where it came from.
    static void expectEverywhere(const std::map<std::string, std::string>& idsWithSource) {
        // EXPECT rather than ASSERT, so one run lists all missing ids in all languages.
        for (const auto& [code, table] : tables())
            for (const auto& [id, source] : idsWithSource)
                EXPECT_TRUE(table.byId.count(id))
                    << "\"" << id << "\" (" << source << ") is missing in strings-" << code;
    }
};

TEST_F(StringTablesTest, EveryLanguageHasATableWithTheSameIds) {
    std::set<std::string> englishIds;
    for (const auto& [id, value] : english().entries) englishIds.insert(id);
    // Two empty sets would compare equal, so an empty English table must stop the test here.
    ASSERT_FALSE(englishIds.empty());
    for (const auto& [code, table] : tables()) {
        // Stops at a table that could not be read, since comparing its empty id set would only
        // bury the real cause.
        ASSERT_EQ(table.error, "") << code;
        std::set<std::string> ids;
        // Walks `entries` and not `byId`, because the map has already dropped repeats.
        // insert().second is false for an id seen before.
        for (const auto& [id, value] : table.entries) {
            EXPECT_TRUE(ids.insert(id).second) << "strings-" << code << " repeats " << id;
            EXPECT_FALSE(id.empty()) << "strings-" << code << " has an entry without a name";
        }
        // Set equality works both ways: an id that English lacks fails just as a missing one does.
        EXPECT_EQ(ids, englishIds) << "strings-" << code;
    }
}

TEST_F(StringTablesTest, EnglishAndHindiAreCompleteAndHindiIsWrittenInDevanagari) {
    // One Devanagari character anywhere is enough, so mixed texts pass. For example, "च" is E0 A4
    // 9A, and its first two bytes already decide it.
    auto hasDevanagari = [](const std::string& s) {
        // U+0900..U+097F is E0 A4 80 .. E0 A5 BF in UTF-8.
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (static_cast<unsigned char>(s[i]) == 0xE0 &&
                (static_cast<unsigned char>(s[i + 1]) == 0xA4 ||
                 static_cast<unsigned char>(s[i + 1]) == 0xA5))
                return true;
        return false;
    };
    for (const auto& [id, value] : english().entries) EXPECT_FALSE(value.empty()) << id;
    // An empty Hindi value fails here too, as it holds no Devanagari.
    for (const auto& [id, value] : tables().at("HI").entries)
        EXPECT_TRUE(hasDevanagari(value)) << id << ": " << value;
}

TEST_F(StringTablesTest, EveryTableKeepsThePlaceholdersOfItsTexts) {
    // Counts without overlap: after a match the search resumes three characters on, so "######"
    // counts as two.
    auto count = [](const std::string& s) {
        int n = 0;
        for (std::size_t at = s.find("###"); at != std::string::npos; at = s.find("###", at + 3))
            ++n;
        return n;
    };
    for (const auto& [id, value] : english().entries) {
        for (const auto& [code, table] : tables()) {
            // An id absent from a table is passed over here, because the test of equal ids reports
            // it.
            if (auto found = table.byId.find(id); found != table.byId.end()) {
                EXPECT_EQ(count(found->second), count(value)) << id << " in strings-" << code;
            }
        }
    }
    // Pins one known count, so the comparison above cannot pass merely because placeholders are
    // found nowhere.
    EXPECT_EQ(count(english().byId.at("txtDeleteProfileConfirm")), 1);
}

TEST_F(StringTablesTest, EveryIdTheAppNamesIsInEveryTable) {
    // The source folders scanned below sit next to the data folder, so its parent serves as the
    // root.
    const fs::path root = testsupport::sourceDataDir().parent_path();
    // Maps each id to where it was first met. emplace keeps that first source, which is the one a
    // failure message names.
    std::map<std::string, std::string> ids;
    for (const std::string& id : idsBuiltOrReadByName()) ids.emplace(id, "read by name");

    // Templates and stages: ids set on components, and the ids of texts authored in English.
    std::set<std::string> objectNames;
    // Templates have to be read before the sources, because idsInSource() needs the finished set
    // of object names to leave out child lookups.
    for (const char* folder : {"Prefabs", "Stages"}) {
        for (const fs::path& file : filesUnder(testsupport::sourceDataDir() / folder, ".xml")) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file(file.c_str())) << file;
            const std::string where = fs::relative(file, root).generic_string();
            for (const pugi::xpath_node& n : doc.select_nodes("//*")) {
                const pugi::xml_node e = n.node();
                // An object's name is only collected and its other attributes are not searched for
                // ids.
                if (std::string(e.name()) == "Object" || std::string(e.name()) == "Instance") {
                    if (auto name = e.attribute("name")) objectNames.insert(name.value());
                    continue;
                }
                // Only fields listed in kIdFields count, and an empty attribute means that no id
                // was set.
                for (const pugi::xml_attribute& a : e.attributes())
                    if (kIdFields.count(a.name()) && *a.value()) ids.emplace(a.value(), where);
                // An authored text is looked up in the table of the current language, so a
                // Hindi screen would never find the id of an English label: the id is written.
                if (std::string(e.name()) == "LocaleText_uGUI") {
                    EXPECT_TRUE(*e.attribute("txtID").value())
                        << where << ": a LocaleText_uGUI without txtID (text \""
                        << e.parent().child("Text").attribute("text").value() << "\")";
                }
            }
        }
    }

    // Picture categories, sub-categories and item names are shown by their ids.
    const fs::path categories = testsupport::sourceDataDir() / "DataFiles/Categaries.xml";
    // The categories file is optional, but once it exists it must parse.
    if (fs::exists(categories)) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(categories.c_str()));
        for (const char* element : {"//Category", "//SubCategory", "//Element"})
            for (const pugi::xpath_node& n : doc.select_nodes(element))
                ids.emplace(n.node().attribute("Name").value(), "DataFiles/Categaries.xml");
    }

    // The app's sources.
    for (const char* folder :
         {"foundation", "shell", "content", "modes", "music", "parents", "outreach", "app"}) {
        for (const char* extension : {".cpp", ".h"}) {
            for (const fs::path& file : filesUnder(root / folder, extension)) {
                // The relative path becomes the source shown for an id that is first found in this
                // file.
                for (const std::string& id : idsInSource(readFile(file), objectNames))
                    ids.emplace(id, fs::relative(file, root).generic_string());
            }
        }
    }
    expectEverywhere(ids);
}

// The source scan above must find ids in code and leave out what only looks like one.
TEST(StringTableSourceScan, FindsIdsAndLeavesOutNamesFieldsPrefixesAndComments) {
    // The outer delimiter "cpp" lets the sample contain a raw string of its own: its )x" does not
    // end this one.
    const std::string src = R"cpp(
        // the child "txt_inComment" is shown
        /* "txt_inBlock" */
        registry.add<X>("X", [](auto& f) { f.field("txtID", &X::txtID); });
        show(LocaleManager::Instance()->GetTextFromID("txt_ConnectionError"));
        const char* id = locked ? "txtInstrumentLocked" : "txtInstrumentUnlocked";
        std::string word = "txt_digit_" + names[d];
        object()->find("txt_percentage");
        auto xml = R"x(<A txtID="txt_inRaw"/>)x";
        char quote = '"';
        const char* after = "txt_afterChar";
        const char* notAnId = "txtname";
    )cpp";
    // txt_percentage looks like an id, so only its presence among the object names keeps it out.
    const std::set<std::string> found = idsInSource(src, {"txt_percentage"});
    EXPECT_EQ(found, (std::set<std::string>{"txt_ConnectionError", "txtInstrumentLocked",
                                            "txtInstrumentUnlocked", "txt_afterChar"}));
}

// Runs the real service on the shipped data folder, not on a fixture, so a font or Hindi table
// missing from it shows up here.
TEST(ShippedFonts, HindiBootsWithTheShippedDevanagariFontAndTexts) {
    engine::Engine e;
    e.services().set(std::make_shared<engine::Resources>(testsupport::sourceDataDir()));
    auto device = std::make_shared<engine::FakeDeviceProfile>();
    device->language = "Hindi";
    e.services().set<engine::DeviceProfile>(device);
    // Starts capturing before the component is added, so errors logged while the service starts
    // are counted.
    engine::LogCapture log;
    engine::Object* o = e.stage().createObject("LocaleManager");
    LocaleManager* m = o->addComponent<LocaleManager>();

    EXPECT_EQ(log.errorCount(), 0) << log.text();
    EXPECT_FALSE(m->currentLocale->requiredFont.empty());
    EXPECT_TRUE(e.service<engine::Resources>()->exists("Fonts/DejaVuSans"));
    // One of the ids that code completes from the "txt_digit_" prefix, looked up in the shipped
    // Hindi table.
    EXPECT_EQ(m->GetTextFromID("txt_digit_Four"), "चार");
}

}  // namespace
