/*
 * Checks how XML documents are saved to, read from and removed from a data folder on disk,
 * encrypted or plain, and how templates are read from the app's resources. Tests in the fixture
 * get a temporary folder of their own with a StoreRun over it, which reads and writes raw bytes
 * beneath XMLParser, so a result can be compared with what really lies on disk. Failures are
 * provoked with damaged bytes or with faults set on run.files, and a LogCapture opened just before
 * the call under test shows whether an error was logged.
 */
#include "foundation/storage/XMLParser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "foundation/storage/DataEncryptor.h"
#include "tests/foundation/storage/StoreRun.h"

namespace {

using Location = XMLParser::FileLocation;

constexpr const char* kRoster =
    "<UserData><StudentName Name=\"Child 1\" IsActive=\"true\" />"
    "<StudentName Name=\"Asha\" IsActive=\"false\" /></UserData>";

class XMLParserTest : public ::testing::Test {
  protected:
    // Takes the document out of the parse result without checking it, so pass only well-formed
    // XML.
    std::unique_ptr<pugi::xml_document> parse(const std::string& xml) {
        return engine::parseXml(xml, "test").value();
    }

    // Must stay above run: members are built in declaration order, and run takes its path from
    // here. Destruction goes the other way, so run is gone before the folder object.
    testsupport::TempDir home;
    storetest::StoreRun run{home.path()};
};

TEST_F(XMLParserTest, AnEncryptedFileReadsBackAsTheSameDocument) {
    auto roster = parse(kRoster);
    ASSERT_TRUE(XMLParser::SaveXML(*roster, "UserData.xml", true));

    // One line of Base64 over the indented document without a declaration.
    const std::string stored = run.rawFile("UserData.xml");
    // One search covers both rules: a line break would mean wrapped Base64, a "<" would mean the
    // XML was stored in clear.
    EXPECT_EQ(stored.find_first_of("\n<"), std::string::npos);
    auto plain = DataEncryptor::Decrypt(stored);
    ASSERT_TRUE(plain);
    // The stored text must match the document serialised without its declaration, character for
    // character. The next check looks for "<?xml" at position 0 only, since rfind with a start of
    // 0 cannot match further on.
    EXPECT_EQ(*plain, engine::xmlToString(*roster, false));
    EXPECT_EQ(plain->rfind("<?xml", 0), std::string::npos);

    auto back = XMLParser::ParseXML("UserData.xml", Location::PersistantResource, true, "None");
    ASSERT_TRUE(back);
    // Comparing serialised text covers elements, attributes and their order without walking either
    // tree.
    EXPECT_EQ(engine::xmlToString(*back), engine::xmlToString(*roster));
}

TEST_F(XMLParserTest, APlainXmlFileReadsAsItIs) {
    // These bytes go to disk unencrypted, yet the same ParseXML call that reads an encrypted file
    // back must accept them.
    run.writeRaw(
        "Child 1.xml",
        "<ChildUser><Prefference><isSoundEnabled Value=\"1\" /></Prefference></ChildUser>");
    auto document = XMLParser::ParseXML("Child 1.xml", Location::PersistantResource, true, "None");
    ASSERT_TRUE(document);
    EXPECT_STREQ(document->child("ChildUser")
                     .child("Prefference")
                     .child("isSoundEnabled")
                     .attribute("Value")
                     .value(),
                 "1");
}

TEST_F(XMLParserTest, AMissingFileIsNoDocumentAndNoError) {
    engine::LogCapture log;
    // A missing file is an ordinary answer: no document, not present, and a delete that counts as
    // done because nothing is left to remove. None of the three may log an error.
    EXPECT_FALSE(XMLParser::ParseXML("Nobody.xml", Location::PersistantResource, true, "None"));
    EXPECT_FALSE(XMLParser::fileExists("Nobody.xml", Location::PersistantResource));
    EXPECT_TRUE(XMLParser::deleteFile("Nobody.xml", Location::PersistantResource));
    EXPECT_EQ(log.errorCount(), 0);
}

TEST_F(XMLParserTest, AnUnreadableFileIsNoDocumentAndAnError) {
    // This text encrypts and decrypts without trouble and fails only as XML, because its two
    // elements are never closed. The next one is valid Base64 for 16 bytes and fails earlier, in
    // decryption.
    const std::string notXml = *DataEncryptor::Encrypt("<ChildUser><Prefference>");
    const std::string notDecrypting = engine::base64Encode("0123456789abcdef");  // bad padding
    for (const std::string& bytes : {std::string("AAAA"), notDecrypting, notXml, std::string("")}) {
        SCOPED_TRACE(bytes);
        run.writeRaw("Child 1.xml", bytes);
        engine::LogCapture log;
        EXPECT_FALSE(
            XMLParser::ParseXML("Child 1.xml", Location::PersistantResource, true, "None"));
        EXPECT_GT(log.errorCount(), 0);
        EXPECT_EQ(run.rawFile("Child 1.xml"), bytes);  // reading never changes the file
    }
}

// Builds a document exactly `depth` levels deep, counting the root as the first, which is why both
// loops start at 1: nested(3) gives ChildUser with two nested "a" elements. A depth of 1 or less
// gives the root alone.
std::string nested(int depth) {
    std::string text = "<ChildUser>";
    for (int i = 1; i < depth; ++i) text += "<a>";
    for (int i = 1; i < depth; ++i) text += "</a>";
    return text + "</ChildUser>";
}

// What a checked read makes of the files a data folder can hold.
TEST_F(XMLParserTest, ACheckedReadTellsDamageFromAFailedRead) {
    using State = XMLParser::DataFileState;
    struct Case {
        const char* what;
        std::function<void()> place;  // puts something at "Bea.xml"
        State state;
    };
    // Returns a function instead of writing at once, so the file appears only when its own case
    // runs. The XML is captured by value because the string passed in may be a temporary that is
    // gone by then.
    auto encrypted = [this](const std::string& xml) {
        return [this, xml] { run.writeRaw("Bea.xml", *DataEncryptor::Encrypt(xml)); };
    };
    const std::string child =
        "<ChildUser><Prefference><isSoundEnabled Value=\"1\" /></Prefference></ChildUser>";
    const Case cases[] = {
        {"a child file", encrypted(child), State::Read},
        {"plain XML", [&] { run.writeRaw("Bea.xml", child); }, State::Read},
        {"nothing", [] {}, State::Missing},
        {"as deep as allowed", encrypted(nested(engine::kMaxDataFileDepth)), State::Read},
        {"one level deeper", encrypted(nested(engine::kMaxDataFileDepth + 1)), State::Broken},
        {"another root", encrypted("<UserData />"), State::Broken},
        {"does not decrypt",
         [&] { run.writeRaw("Bea.xml", engine::base64Encode("0123456789abcdef")); }, State::Broken},
        {"too large",
         [&] { run.writeRaw("Bea.xml", std::string(engine::kMaxDataFileBytes + 1, 'A')); },
         State::Broken},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(run.dataPath("Bea.xml").c_str(), 0600), 0); },
         State::Broken},
        {"read fails",
         [&] {
             // The content would read without trouble, so the Unreadable state can only come from
             // the fault set next.
             run.writeRaw("Bea.xml", child);
             run.files->setFaultForTests(engine::Fault::FailRead, 0, "Bea.xml");
         },
         State::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left, which "nothing" depends on and without which
        // mkfifo would fail on an existing path. Removing an absent file is not an error here.
        std::filesystem::remove(run.dataPath("Bea.xml"));
        c.place();
        engine::LogCapture log;
        XMLParser::DataFile file = XMLParser::readDataFile("Bea.xml", "ChildUser");
        EXPECT_EQ(file.state, c.state);
        // A document comes back for Read and for no other state, so callers can test either one.
        EXPECT_EQ(static_cast<bool>(file.document), c.state == State::Read);
        // Missing stays silent like Read; only Broken and Unreadable are logged.
        EXPECT_EQ(log.errorCount() > 0, c.state == State::Broken || c.state == State::Unreadable);
        EXPECT_FALSE(log.contains("Bea")) << log.text();  // a child's name stays out of the log
        // ParseXML reads within the same limits; only the root is not checked there.
        const bool parses = c.state == State::Read || std::string(c.what) == "another root";
        EXPECT_EQ(static_cast<bool>(
                      XMLParser::ParseXML("Bea.xml", Location::PersistantResource, true, "None")),
                  parses);
        // The fault has to last through the ParseXML call above, which must fail on it too, so it
        // is lifted only here, before another case could meet it.
        run.files->setFaultForTests(engine::Fault::None);
    }
}

// The same name is set aside twice. The first copy takes ".corrupt"; the second finds that name in
// use and takes ".corrupt.1", so neither overwrites the other.
TEST_F(XMLParserTest, SetAsideKeepsEveryEarlierCopy) {
    for (const std::string content : {"AAAA", "BBBB"}) {
        run.writeRaw("Bea.xml", content);
        ASSERT_TRUE(XMLParser::setAside("Bea.xml"));
    }
    EXPECT_EQ(run.rawFile("Bea.xml.corrupt"), "AAAA");
    EXPECT_EQ(run.rawFile("Bea.xml.corrupt.1"), "BBBB");
    EXPECT_FALSE(run.has("Bea.xml"));
}

TEST(XMLParserLogNameTest, NamesADataFileByItsKind) {
    // Fixed names pass unchanged, while a child's name is replaced and its known ending kept.
    // "Bea.corrupt.xml" ends in ".xml", so ".corrupt" counts as part of the name and is hidden
    // with it. A name without a known ending, or one with a folder, gives a general phrase that
    // repeats none of it.
    const std::pair<const char*, const char*> cases[] = {
        {"UserData.xml", "UserData.xml"},
        {"UserData.xml.corrupt.2", "UserData.xml.corrupt.2"},
        {"Bea.xml", "<child>.xml"},
        {"Bea.xml.corrupt", "<child>.xml.corrupt"},
        {"Bea_Categaries.xml", "<child>_Categaries.xml"},
        {"Bea.corrupt.xml", "<child>.xml"},
        {"Bea", "a data file"},
        {"folder/Level.xml", "a data file in a sub-folder"},
    };
    for (const auto& [file, expected] : cases) EXPECT_EQ(XMLParser::logName(file), expected);
}

TEST_F(XMLParserTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    auto roster = parse(kRoster);
    ASSERT_TRUE(XMLParser::SaveXML(*roster, "UserData.xml", true));
    const std::string before = run.rawFile("UserData.xml");
    // Differs from the roster, so a write that slipped through would change the stored bytes.
    auto changed = parse("<UserData />");
    // The faults strike at different steps, from writing the bytes to the final rename. Whichever
    // step fails, the old file must remain byte for byte, so raw content is compared, not a parsed
    // document.
    for (engine::Fault fault : {engine::Fault::FailWrite, engine::Fault::DiskFull,
                                engine::Fault::FailFsync, engine::Fault::FailRename}) {
        run.files->setFaultForTests(fault, 8);
        engine::LogCapture log;
        EXPECT_FALSE(XMLParser::SaveXML(*changed, "UserData.xml", true));
        EXPECT_GT(log.errorCount(), 0);
        EXPECT_EQ(run.rawFile("UserData.xml"), before);
    }
}

TEST_F(XMLParserTest, WithoutAKeyNothingIsWrittenInClear) {
    // With a key setting that cannot be used, the save must fail outright instead of falling back
    // to plain text, and must not leave a file behind.
    run.config->set(DataEncryptor::kKeySetting, "short");
    auto roster = parse(kRoster);
    EXPECT_FALSE(XMLParser::SaveXML(*roster, "UserData.xml", true));
    EXPECT_FALSE(run.has("UserData.xml"));
}

TEST_F(XMLParserTest, TemplatesReadByResourcePath) {
    // A resource is named by its path without an extension, and the remaining arguments are left
    // at their defaults.
    auto roster = XMLParser::ParseXML("DataFiles/UserData", Location::ApplicationResource);
    ASSERT_TRUE(roster);
    EXPECT_TRUE(roster->document_element());
    engine::LogCapture log;
    EXPECT_FALSE(XMLParser::ParseXML("DataFiles/NoSuchTemplate", Location::ApplicationResource));
    // A resource is taken as present without looking, and is never deleted.
    EXPECT_TRUE(XMLParser::fileExists("DataFiles/NoSuchTemplate", Location::ApplicationResource));
    EXPECT_TRUE(XMLParser::deleteFile("DataFiles/UserData", Location::ApplicationResource));
    EXPECT_TRUE(run.resources->exists("DataFiles/UserData"));
}

TEST_F(XMLParserTest, DeleteRemovesADataFile) {
    run.writeXml("Asha.xml", "<ChildUser />");
    ASSERT_TRUE(XMLParser::fileExists("Asha.xml", Location::PersistantResource));
    EXPECT_TRUE(XMLParser::deleteFile("Asha.xml", Location::PersistantResource));
    EXPECT_FALSE(run.has("Asha.xml"));
}

TEST_F(XMLParserTest, SubFolderFormsUseTheEncryptedFolderName) {
    auto roster = parse(kRoster);
    ASSERT_TRUE(XMLParser::SaveXMLToPath(*roster, "Level.xml", "CommonLevels", false));
    // Works only because a name encrypts to the same text each time: the save above and this call
    // derive the folder separately and must agree.
    const std::string folder = *DataEncryptor::GetEncryptedString("CommonLevels");
    EXPECT_TRUE(run.has(folder + "/Level.xml"));
    // The last argument chooses between the encrypted folder name (true) and the name as given
    // (false). The save created only the encrypted one, so the same question with false finds
    // nothing.
    EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", true));
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", false));
    EXPECT_FALSE(XMLParser::FileExistsInDirectory("Other.xml", "CommonLevels", true));

    auto back =
        XMLParser::ParseXML("Level.xml", Location::PersistantResource, false, "CommonLevels");
    ASSERT_TRUE(back);
    EXPECT_EQ(engine::xmlToString(*back), engine::xmlToString(*roster));
    // The file name exists, but in another folder; the folder must take part in the lookup.
    EXPECT_FALSE(
        XMLParser::ParseXML("Level.xml", Location::PersistantResource, false, "SpecialLevels"));
    // The same text the other tests pass as the folder argument when they mean the data folder
    // itself.
    EXPECT_STREQ(XMLParser::nameOf(XMLParser::PersistantDirectory::None), "None");
}

TEST_F(XMLParserTest, NoFileNameLeavesTheDataFolder) {
    auto roster = parse(kRoster);
    engine::LogCapture log;
    // One name climbs out with "..", the other is absolute. Both must be refused by the save, and
    // the temporary folder is then searched for a stray file from the first.
    EXPECT_FALSE(XMLParser::SaveXML(*roster, "../outside.xml", true));
    EXPECT_FALSE(XMLParser::SaveXML(*roster, "/tmp/outside.xml", true));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "outside.xml"));
}

}  // namespace
