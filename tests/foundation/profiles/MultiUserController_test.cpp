/*
 * Starts a MultiUserController again and again over a data folder kept between launches, and
 * checks what each start and each profile operation leaves in the files, the preferences, the
 * events and the log. A test prepares the disk in a callback given to launch(), which runs before
 * the controller starts; the controller then reads, repairs or migrates the files, and the test
 * compares its answers in memory with the stored state. Injected file faults and damaged files
 * show what survives a failure. Table-driven tests make a new ProfileLaunches for nearly every
 * case, while the fixture tests share one across their launches.
 */
#include "foundation/profiles/MultiUserController.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Crypto.h"
#include "foundation/storage/DataEncryptor.h"
#include "tests/foundation/profiles/ProfileLaunches.h"

namespace {

using profiletest::EventCounts;
using profiletest::Keys;
using profiletest::ProfileLaunches;

// Inheriting ProfileLaunches lets a test call launch(), value() and rosterOnDisk() as its own
// members. After a relaunch `run` stands for the newest start, and the tests use a controller
// reference just until the next launch.
class MultiUserControllerTest : public ::testing::Test, public ProfileLaunches {};

// Three children of an older version, "Bea" current, each with a value a parent changed.
void seedThree(storetest::StoreRun& r) {
    // Both values differ from the "0" of the shipped template. A later "1" therefore shows that a
    // child's own file was kept, and a "0" that the file was made anew from the template.
    const Keys keys = {{"isSoundEnabled", "1"}, {"isPhoneMode", "1"}};
    ProfileLaunches::seedChildren(r, {"Ada", "Bea", "Cy"}, "Bea",
                                  {{"Ada", keys}, {"Bea", keys}, {"Cy", keys}});
    // Version 17 is the current schema, so a start after this seeding migrates nothing. A test
    // that wants the migration stores a lower version after calling seedThree; set before it, the
    // number would be overwritten here.
    EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 17));
}

// Counts matches that may overlap, because the search goes on one character after the last hit:
// "aa" in "aaa" is found at 0 and at 1, which gives 2. It lets a test demand that a message is
// logged exactly once, which a plain contains check cannot.
int occurrences(const std::string& text, std::string_view needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// ---- start ----

TEST_F(MultiUserControllerTest, FirstLaunchFromAnEmptyFolder) {
    // No setup callback is given, so the start finds neither roster nor preferences and has to
    // create the default child by itself.
    MultiUserController& profiles = launch();
    EXPECT_EQ(profiles.CurrentActiveChildName, "Child 1");
    EXPECT_EQ(rosterOnDisk(), std::vector<std::string>{"Child 1"});
    EXPECT_EQ(activeOnDisk(), std::vector<std::string>{"Child 1"});
    // The settings file is the template as it is: the migration adds nothing at version 17.
    EXPECT_EQ(fileText("Child 1.xml"), templateText(MultiUserController::kChildTemplate));
    EXPECT_TRUE(run->has("Child 1_Categaries.xml"));
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 17);
    EXPECT_EQ(run->prefs->getInt("AutoLaunchStarRatingLaunchCount"), 2);
    EXPECT_EQ(run->prefs->getString("CurrentActiveChild"), "Child 1");
    // Every data file is stored encrypted.
    for (const char* file : {"UserData.xml", "Child 1.xml", "Child 1_Categaries.xml"}) {
        // Plain XML cannot do without '<', and Base64 text never has one, so a single hit would
        // mean that a file was stored readable.
        EXPECT_EQ(run->rawFile(file).find('<'), std::string::npos) << file;
    }
    // The review patch runs with a delay of about 0.7 s. Running the engine for a full second
    // makes the missing preference mean that no patch was planned, and not that it was still to
    // come.
    run->engine->runFor(1.0);
    EXPECT_FALSE(run->prefs->has("RateFlowVersionCode"));
}

TEST_F(MultiUserControllerTest, ValuesAndTheCurrentChildSurviveARelaunch) {
    MultiUserController& first = launch();
    ASSERT_TRUE(first.OnAddNewUser("Asha", true));
    // The last argument asks for the save at once; with false the value would stay in memory and
    // the relaunch below could not find it.
    ASSERT_TRUE(first.SetCurrentChildValue("isSoundEnabled", "1", true));

    MultiUserController& second = launch([](storetest::StoreRun& r) {
        // This preference names a child other than the current one. The start must not follow it:
        // Asha stays current, and the stored name is cleared.
        EXPECT_TRUE(r.prefs->setString("SelectChildName", "Child 1"));
    });
    EXPECT_EQ(second.CurrentActiveChildName, "Asha");
    EXPECT_EQ(second.GetCurrentChildValueInt("isSoundEnabled"), 1);
    EXPECT_EQ(second.LoadCreatedUserDataFromAddUser(),
              (std::vector<std::string>{"Child 1", "Asha"}));
    EXPECT_EQ(categoryLoads, std::vector<std::string>{"Asha"});
    EXPECT_EQ(run->prefs->getString("SelectChildName", "unset"), "");
}

// Which child a start makes current, from what an older version or a broken folder left.
TEST(MultiUserControllerStartTest, ChoosesACurrentChildTheRosterHolds) {
    struct Case {
        const char* what;
        // Three states are told apart: an empty vector writes no roster file, the marker "(empty)"
        // writes a roster without children, and other names are written as they stand.
        std::vector<std::string> roster;  // empty: no roster file
        // The children whose settings file exists. A name in the roster but not here is a child
        // whose file was lost.
        std::vector<std::string> withFiles;
        std::string stored;
        std::string current;
        // A child that cannot be made current still stays listed. With 250 letters,
        // "_Categaries.xml" makes a name of 265 bytes, above the 255 that common file systems
        // take, yet the roster keeps the entry. A missing or empty roster gets the stored child
        // back.
        std::vector<std::string> rosterAfter;
    };
    // The expected order of choice: the stored child if it is listed and its file is there;
    // without that file "Child 1" if listed, even when it has no file itself; otherwise the first
    // name. In the second case Bea's file is missing, so "Child 1" wins over Ada although Ada's
    // file exists; in the third there is no "Child 1", so Ada is taken.
    const Case cases[] = {
        {"stored child missing from the roster",
         {"Ada", "Bea"},
         {"Ada", "Bea"},
         "Zed",
         "Ada",
         {"Ada", "Bea"}},
        {"current file missing, default child listed",
         {"Ada", "Child 1", "Bea"},
         {"Ada"},
         "Bea",
         "Child 1",
         {"Ada", "Child 1", "Bea"}},
        {"current file missing, no default child",
         {"Ada", "Bea"},
         {"Ada"},
         "Bea",
         "Ada",
         {"Ada", "Bea"}},
        {"roster missing keeps the stored child", {}, {"Bea"}, "Bea", "Bea", {"Bea"}},
        // Only a damaged roster holds one: every write of its files would fail.
        {"stored name too long for a file name",
         {"Ada", std::string(250, 'L')},
         {"Ada"},
         std::string(250, 'L'),
         "Ada",
         {"Ada", std::string(250, 'L')}},
        {"empty roster keeps the stored child", {"(empty)"}, {"Bea"}, "Bea", "Bea", {"Bea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        MultiUserController& profiles = p.launch([&](storetest::StoreRun& r) {
            // The marker must be tested before the general branch, which would otherwise write a
            // roster with a child really called "(empty)".
            if (c.roster == std::vector<std::string>{"(empty)"}) {
                r.writeXml("UserData.xml", "<UserData />");
            } else if (!c.roster.empty()) {
                r.writeXml("UserData.xml", profiletest::rosterXml(c.roster, c.stored));
            }
            for (const std::string& name : c.withFiles) {
                r.writeXml(name + ".xml", profiletest::childXml({{"isSoundEnabled", "1"}}));
            }
            // The stored name goes into the preference as well as into the roster's active mark,
            // so the two sources agree and the case tests just the repair.
            EXPECT_TRUE(r.prefs->setString("CurrentActiveChild", c.stored));
            EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 17));
        });
        EXPECT_EQ(profiles.CurrentActiveChildName, c.current);
        EXPECT_EQ(p.run->prefs->getString("CurrentActiveChild"), c.current);
        EXPECT_EQ(p.rosterOnDisk(), c.rosterAfter);
        // This must hold also for a chosen child that had no file: the start has created it from
        // the template.
        EXPECT_TRUE(p.run->has(c.current + ".xml"));
        // A child whose file was there keeps its values.
        const bool hadFile =
            std::find(c.withFiles.begin(), c.withFiles.end(), c.current) != c.withFiles.end();
        // Traced for two cases: "Child 1" had no file and shows the template's "0", while Ada,
        // chosen in place of Bea, had one and shows the seeded "1".
        EXPECT_EQ(profiles.GetCurrentChildValueString("isSoundEnabled"), hadFile ? "1" : "0");
    }
}

// ---- broken files ----

TEST(MultiUserControllerCorruptFileTest, AnUnreadableFileIsSetAsideAndStartsAgain) {
    struct Case {
        const char* what;
        std::string file;
        bool notXml;  // else valid Base64 that does not decrypt
        // With 17 a start has no reason to open Ada's file, as she is not current. Version 14
        // makes the migration visit every child, and that is how her damage is found.
        int fromVersion;
    };
    const Case cases[] = {
        {"current child, does not decrypt", "Bea.xml", false, 17},
        {"current child, decrypts to no XML", "Bea.xml", true, 17},
        {"roster, does not decrypt", "UserData.xml", false, 17},
        {"roster, decrypts to no XML", "UserData.xml", true, 17},
        {"another child during the migration", "Ada.xml", false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        std::string broken;
        // The capture has to exist before the launch, because the errors are logged during the
        // start itself.
        engine::LogCapture log;
        MultiUserController& profiles = p.launch([&](storetest::StoreRun& r) {
            seedThree(r);
            // Replaces the 17 that seedThree has just stored, so it must come after that call.
            EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", c.fromVersion));
            // The two kinds of damage stop the reading at different stages. The first decrypts
            // well and then fails in the parser, since its tags are never closed; the second is
            // proper Base64 of 16 characters and already fails at decryption.
            broken = c.notXml ? *DataEncryptor::Encrypt("<ChildUser><Prefference>")
                              : engine::base64Encode("0123456789abcdef");
            r.writeRaw(c.file, broken);
        });
        EXPECT_GT(log.errorCount(), 0);
        // The damaged bytes must be kept unchanged under the new name, while the next check wants
        // a readable file under the old one.
        EXPECT_EQ(p.run->rawFile(c.file + ".corrupt"), broken);
        ASSERT_TRUE(p.run->readXml(c.file));
        // The current child stays current; a rebuilt roster lists every child whose file
        // still reads.
        EXPECT_EQ(profiles.CurrentActiveChildName, "Bea");
        EXPECT_EQ(p.rosterOnDisk(), (std::vector<std::string>{"Ada", "Bea", "Cy"}));
        // The two files recover differently. A roster can be rebuilt from the child files, so no
        // value is lost; a child's settings have no second source and start again from the
        // template.
        if (c.file == "UserData.xml") {
            EXPECT_EQ(profiles.GetCurrentChildValueString("isSoundEnabled"), "1");
            EXPECT_EQ(p.activeOnDisk(), std::vector<std::string>{"Bea"});
        } else {
            // Cutting the four characters of ".xml" gives the child's name: "Bea.xml" has 7
            // characters, so the first 3, "Bea", remain.
            EXPECT_EQ(p.value(c.file.substr(0, c.file.size() - 4), "isSoundEnabled"),
                      "0");  // the template's
        }
    }
}

// The table of bad files of a whole home (profiles and catalogue) is in
// tests/content/catalogue/HomeBadFiles_test.cpp.

// The recovery of a damaged roster writes the rebuilt roster beside it, sets the damaged one
// aside and moves the rebuilt one in. Whichever step a power cut or failure stops, the next start
// lists every child and keeps the damaged bytes.
TEST(MultiUserControllerPowerCutTest, TheRosterRecoveryLosesNoChildAtAnyStep) {
    struct Step {
        const char* what;
        std::function<void(storetest::StoreRun&)> cut;         // in the launch that recovers
        std::function<void(storetest::StoreRun&)> leftOnDisk;  // what a cut left, before it
    };
    const std::string rebuilt = "UserData.xml.rebuilt";
    // Builds a callback that makes one kind of operation fail for one named file. It captures by
    // copy, because the callback runs long after the arguments of this call are gone.
    auto fault = [](engine::Fault f, std::size_t bytes, std::string file) {
        return [=](storetest::StoreRun& r) { r.files->setFaultForTests(f, bytes, file); };
    };
    // The first five steps let the recovery begin and make one of its file operations fail. The
    // last two begin with what an interrupted recovery leaves on disk, so the start has to finish
    // the work and not begin it anew.
    const Step steps[] = {
        {"writing the rebuilt roster fails", fault(engine::Fault::FailWrite, 0, rebuilt), {}},
        {"the disk fills midway through it", fault(engine::Fault::DiskFull, 8, rebuilt), {}},
        {"flushing it fails", fault(engine::Fault::FailFsync, 0, rebuilt), {}},
        {"renaming it into place fails", fault(engine::Fault::FailRename, 0, rebuilt), {}},
        {"setting the damaged roster aside fails",
         fault(engine::Fault::FailRename, 0, "UserData.xml"),
         {}},
        {"cut after the rebuilt roster was written",
         {},
         [&](storetest::StoreRun& r) {
             // The damaged roster is still in its place here, beside a complete rebuilt one.
             r.writeXml(rebuilt, profiletest::rosterXml({"Ada", "Bea", "Cy"}, "Bea"));
         }},
        {"cut after the damaged roster was set aside",
         {},
         [&](storetest::StoreRun& r) {
             r.writeXml(rebuilt, profiletest::rosterXml({"Ada", "Bea", "Cy"}, "Bea"));
             // After this move no file has the roster's name: the list is in the rebuilt file and
             // the damaged bytes are in the one set aside. The start must not take this for a
             // first launch.
             ASSERT_TRUE(
                 r.files->move(engine::Folder::Data, "UserData.xml", "UserData.xml.corrupt"));
         }},
    };
    const std::string damaged = engine::base64Encode("0123456789abcdef");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ProfileLaunches p;
        MultiUserController& first = p.launch([&](storetest::StoreRun& r) {
            seedThree(r);
            // Overwrites the good roster that seedThree wrote. The child files stay whole, and the
            // recovery gets the names from them.
            r.writeRaw("UserData.xml", damaged);
            // The leftover files are written before a fault is set, so that a fault on the rebuilt
            // roster could not hit the preparation.
            if (step.leftOnDisk) step.leftOnDisk(r);
            if (step.cut) step.cut(r);
        });
        p.run->files->setFaultForTests(engine::Fault::None);
        // Just the list in memory is checked after the first start. If the recovery was stopped,
        // the roster on disk may still be the damaged one, so the disk is checked after the next
        // start.
        EXPECT_EQ(first.LoadCreatedUserDataFromAddUser(),
                  (std::vector<std::string>{"Ada", "Bea", "Cy"}));

        MultiUserController& next = p.launch();
        EXPECT_EQ(next.LoadCreatedUserDataFromAddUser(),
                  (std::vector<std::string>{"Ada", "Bea", "Cy"}));
        EXPECT_EQ(p.rosterOnDisk(), (std::vector<std::string>{"Ada", "Bea", "Cy"}));
        EXPECT_EQ(next.CurrentActiveChildName, "Bea");
        EXPECT_EQ(next.GetCurrentChildValueString("isSoundEnabled"), "1");
        EXPECT_EQ(p.run->rawFile("UserData.xml.corrupt"), damaged);
        // A numbered second copy would mean that the repeated recovery set a roster aside twice,
        // and a rebuilt file left behind would mean that it was never moved in.
        EXPECT_FALSE(p.run->has("UserData.xml.corrupt.1"));
        EXPECT_FALSE(p.run->has(rebuilt));
    }
}

TEST_F(MultiUserControllerTest, TwoBreaksOfOneFileKeepBothCopies) {
    // The two breaks use different bytes, so the checks below can tell which copy is under which
    // name.
    const std::string first = engine::base64Encode("0123456789abcdef");
    std::string second;
    engine::LogCapture log;
    launch([&](storetest::StoreRun& r) {
        seedThree(r);
        r.writeRaw("Bea.xml", first);
    });
    // The first start has replaced Bea.xml with a readable file, which is now broken again. The
    // second copy gets the suffix ".1"; under the plain name it would overwrite the first.
    launch([&](storetest::StoreRun& r) {
        second = *DataEncryptor::Encrypt("<ChildUser><Prefference>");
        r.writeRaw("Bea.xml", second);
    });
    EXPECT_EQ(run->rawFile("Bea.xml.corrupt"), first);
    EXPECT_EQ(run->rawFile("Bea.xml.corrupt.1"), second);
    EXPECT_TRUE(run->readXml("Bea.xml"));
}

// A start with another file-store key, or one too short to encrypt with, is a configuration
// error and not damage: it runs on defaults in memory, reports it once, and neither sets aside nor
// writes any data file, so that the next start with the right key finds everything as it was.
TEST(MultiUserControllerKeyTest, AStartWithAWrongKeyTouchesNoFileAndLosesNothing) {
    // The two keys fail in different ways: one has a usable length but does not fit the stored
    // files, the other cannot be used for encryption at all. Both must end in the same behaviour.
    const std::pair<const char*, std::string> keys[] = {
        {"another key", "11112222333344445555666677778888"},
        {"a short key", "1234"},
    };
    for (const auto& [what, key] : keys) {
        SCOPED_TRACE(what);
        ProfileLaunches p;
        std::map<std::string, std::string> before;
        engine::LogCapture log;
        MultiUserController& wrong = p.launch([&](storetest::StoreRun& r) {
            seedThree(r);
            for (const std::string& name : r.allFiles()) {
                // The preferences are no data file: the start records its facts there.
                if (name.rfind("data/", 0) == 0 && name != "data/prefs.xml")
                    before[name] = r.rawFile(name.substr(5));
            }
            // The key is changed last, so that the seeded files are still written with the right
            // one.
            r.config->set(DataEncryptor::kKeySetting, key);
        });
        // The roster and the children's files all fail to decrypt with this key, but the log must
        // say so in one message and not once per file.
        EXPECT_EQ(occurrences(log.text(), "no data file decrypts with the configured FileStoreKey"),
                  1);
        // The roster cannot be read with this key, yet Bea stays current. Her values come from the
        // template, because her own file cannot be read either.
        EXPECT_EQ(wrong.CurrentActiveChildName, "Bea");
        EXPECT_EQ(wrong.GetCurrentChildValueString("isSoundEnabled"), "0");  // the template's
        // Here a change is refused outright. That differs from a full disk, where the change is
        // accepted in memory and written later: with a wrong key there must be no later write.
        EXPECT_FALSE(wrong.SetCurrentChildValue("isSoundEnabled", "1", true));
        EXPECT_FALSE(wrong.OnAddNewUser("Dev", true));
        for (const auto& [name, bytes] : before) {
            EXPECT_EQ(p.run->rawFile(name.substr(5)), bytes) << name;
        }
        // The loop above finds changed or missing files and this one finds added ones, such as a
        // copy set aside or a new default child. Both are needed to show that nothing was touched.
        for (const std::string& name : p.run->allFiles()) {
            if (name != "data/prefs.xml") {
                EXPECT_TRUE(before.count(name)) << name << " is new";
            }
        }

        // This launch changes no setting and so runs with the right key again. It must find the
        // roster, the current child and the seeded values of all three children.
        MultiUserController& right = p.launch();
        EXPECT_EQ(right.LoadCreatedUserDataFromAddUser(),
                  (std::vector<std::string>{"Ada", "Bea", "Cy"}));
        EXPECT_EQ(right.CurrentActiveChildName, "Bea");
        EXPECT_EQ(right.GetCurrentChildValueString("isSoundEnabled"), "1");
        for (const char* child : {"Ada", "Cy"}) EXPECT_EQ(p.value(child, "isSoundEnabled"), "1");
    }
}

// ---- the schema migration and the old-file step ----

struct MigrationCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    int fromVersion;  // -1: never stored
    // No value leaves the preference unset, which is a case of its own beside a short list.
    std::optional<std::string> storedPhotoIds;
    // Keys that each child must have after the start, with the value expected for a child that
    // lacked them.
    Keys added;
    // Keys that the migration must leave out because it takes the stored version to be past the
    // step that adds them.
    std::vector<std::string> notAdded;
    // True for the starts from version 1 and from no version, where the old-file step replaces
    // every child's category file with the template.
    bool categoriesRewritten;
    // The value expected in isNotesForRecetDownload. No value means that the old-file step must
    // not run, so neither that preference nor the download list may appear.
    std::optional<int> notice;
    // The old version that the review patch records. No value means that no patch may run, as for
    // a user whose version was never stored.
    std::optional<int> reviewPatchVersion;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const MigrationCase& c, std::ostream* os) {
    *os << c.name;
}

const Keys kAddedFrom14 = {{"isPlayRhymesMode", "0"},  {"isPlayRhymesModeOnceOpen", "0"},
                           {"favoriteRhymesList", ""}, {"IsInstrumentLockButtonVisible", "1"},
                           {"IsInstrumentLock", "0"},  {"SelectedInstrumentBtnName", ""}};

// Takes the list by value, so the shared constant stays unchanged. Users from before version 14
// get this one key in addition.
Keys withRhymesMode(Keys keys) {
    keys.insert(keys.begin(), {"isRhymesMode", "0"});
    return keys;
}

class MigrationTest : public ::testing::TestWithParam<MigrationCase>, public ProfileLaunches {};

TEST_P(MigrationTest, AddsTheMissingKeysToEveryChildAndKeepsValues) {
    const MigrationCase& c = GetParam();
    // The review patch counts from this number, so the check at the end can expect 6 + 2 - 1 = 7.
    launchNumber = 6;
    MultiUserController& profiles = launch([&](storetest::StoreRun& r) {
        const Keys old = {{"isSoundEnabled", "1"}, {"isPhoneMode", "1"}};
        Keys bea = old;
        // Bea already has one of the keys that the migration adds. Her "3,4" must survive, which
        // shows that the migration fills gaps and does not reset values.
        bea.emplace_back("favoriteRhymesList", "3,4");
        seedChildren(r, {"Ada", "Bea", "Cy"}, "Bea", {{"Ada", old}, {"Bea", bea}, {"Cy", old}});
        // For -1 the preference is not written at all, so that the start sees a missing version
        // and not a stored number.
        if (c.fromVersion >= 0) {
            EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", c.fromVersion));
        }
        if (c.storedPhotoIds) {
            EXPECT_TRUE(r.prefs->setString("PhotoBundleDownloadDataDetails", *c.storedPhotoIds));
        }
    });
    // The field keeps the version found at the start and not the 17 stored afterwards. A missing
    // version counts as 0, hence max(-1, 0) = 0.
    EXPECT_EQ(profiles.GetLastStoreXMLUpdateVersion, std::max(c.fromVersion, 0));
    for (const std::string child : {"Ada", "Bea", "Cy"}) {
        SCOPED_TRACE(child);
        EXPECT_EQ(value(child, "isSoundEnabled"), "1");
        EXPECT_EQ(value(child, "isPhoneMode"), "1");
        for (const auto& [key, expected] : c.added) {
            // The starts from 1, from 14 and from no version all want to add this key, and for Bea
            // it must keep her own value instead.
            const bool keptOwn = child == "Bea" && key == "favoriteRhymesList";
            EXPECT_EQ(value(child, key), keptOwn ? "3,4" : expected) << key;
        }
        for (const std::string& key : c.notAdded) EXPECT_FALSE(value(child, key)) << key;
        // Comparing the equality with a flag tests both directions: a category file that should be
        // replaced but was not fails, and so does one replaced without need.
        EXPECT_EQ(fileText(child + "_Categaries.xml") ==
                      templateText(MultiUserController::kCategoriesTemplate),
                  c.categoriesRewritten);
    }
    // Reads through the controller and not from disk: the document in memory must hold the new
    // keys during the same run, or later writes to them would find no key.
    EXPECT_EQ(profiles.GetCurrentChildValueString("IsInstrumentLockButtonVisible"), "1");
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 17);
    if (c.notice) {
        // Four or more stored ids give 1, fewer or none give 2. The list ends as "1,2,3,4" either
        // way: "1,2,3,4,5" loses its last id and "1,2,3" gains one.
        EXPECT_EQ(run->prefs->getInt("isNotesForRecetDownload"), *c.notice);
        EXPECT_EQ(run->prefs->getString("PhotoBundleDownloadDataDetails"), "1,2,3,4");
    } else {
        EXPECT_FALSE(run->prefs->has("isNotesForRecetDownload"));
        EXPECT_FALSE(run->prefs->has("PhotoBundleDownloadDataDetails"));
    }

    // The review patch follows 0.7 s later, for updates from a known older version.
    run->engine->runFor(0.65);
    EXPECT_FALSE(run->prefs->has("RateFlowVersionCode"));
    run->engine->runFor(0.1);
    if (c.reviewPatchVersion) {
        // The default of -1 makes a missing preference fail the comparison, as every expected
        // version is positive.
        EXPECT_EQ(run->prefs->getInt("RateFlowVersionCode", -1), *c.reviewPatchVersion);
        EXPECT_EQ(run->prefs->getInt("AutoLaunchStarRatingLaunchCount"), 7);
    } else {
        EXPECT_FALSE(run->prefs->has("RateFlowVersionCode"));
    }
}

// A child whose file could not take the new keys would never get them once schema 17 is stored,
// since a write never creates a key.
TEST_F(MultiUserControllerTest, AMigrationThatCannotSaveIsRepeatedAtTheNextStart) {
    launchNumber = 6;
    engine::LogCapture log;
    launch([](storetest::StoreRun& r) {
        seedThree(r);
        EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 14));
        // The fault is set after the seeding, which has to write Cy.xml itself, and it names one
        // file so that Ada and Bea can still be migrated.
        r.files->setFaultForTests(engine::Fault::FailRename, 0, "Cy.xml");
    });
    run->files->setFaultForTests(engine::Fault::None);
    EXPECT_TRUE(log.contains("tried again at the next start"));
    EXPECT_EQ(value("Ada", "IsInstrumentLock"), "0");
    EXPECT_FALSE(value("Cy", "IsInstrumentLock"));
    // The version stays at 14 although two children already have the keys. This old number is what
    // makes the next start run the migration again.
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 14);
    run->engine->runFor(0.8);
    // The patch does not wait for the migration to succeed, so it has already run for version 14.
    EXPECT_EQ(run->prefs->getInt("RateFlowVersionCode", -1), 14);

    // The review patch ran; the retry must not run it again.
    EXPECT_TRUE(run->prefs->deleteKey("RateFlowVersionCode"));
    // Removes one trace of the patch and puts an unlikely number in the other. A second run would
    // bring the version code back and replace the 99.
    EXPECT_TRUE(run->prefs->setInt("AutoLaunchStarRatingLaunchCount", 99));
    MultiUserController& profiles = launch();
    // The retry adds what was missing and keeps Cy's own "1" for the sound.
    EXPECT_EQ(value("Cy", "IsInstrumentLock"), "0");
    EXPECT_EQ(value("Cy", "isSoundEnabled"), "1");
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 17);
    run->engine->runFor(0.8);
    EXPECT_FALSE(run->prefs->has("RateFlowVersionCode"));
    EXPECT_EQ(run->prefs->getInt("AutoLaunchStarRatingLaunchCount"), 99);

    ASSERT_TRUE(profiles.SetCurrentActiveChild("Cy", true, false));
    // A write cannot create a key, so finding "1" on disk afterwards shows that the retry really
    // put the key into Cy's file.
    ASSERT_TRUE(profiles.SetCurrentChildValue("IsInstrumentLock", "1", true));
    EXPECT_EQ(value("Cy", "IsInstrumentLock"), "1");
}

// The retry rewrites only the category file that failed; the download list and the notice of
// the first start stay as they are.
TEST_F(MultiUserControllerTest, AnOldFileStepRetryRewritesOnlyTheFailedCategoryFile) {
    launch([](storetest::StoreRun& r) {
        seedThree(r);
        // From version 1 both the old-file step and the key migration are due, so both must come
        // through the retry.
        EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 1));
        EXPECT_TRUE(r.prefs->setString("PhotoBundleDownloadDataDetails", "1,2,3"));
        // One failing category file is enough to keep the whole step open, though the files of the
        // other children are written.
        r.files->setFaultForTests(engine::Fault::FailRename, 0, "Ada_Categaries.xml");
    });
    run->files->setFaultForTests(engine::Fault::None);
    const std::string categoryTemplate = templateText(MultiUserController::kCategoriesTemplate);
    EXPECT_NE(fileText("Ada_Categaries.xml"), categoryTemplate);
    EXPECT_EQ(fileText("Cy_Categaries.xml"), categoryTemplate);
    // Three ids are stored, which is fewer than four, so the notice is 2. The version stays at 1
    // because the step is not complete.
    EXPECT_EQ(run->prefs->getInt("isNotesForRecetDownload"), 2);
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 1);

    // Before the next start: a download is recorded and a parent customises Cy's categories.
    EXPECT_TRUE(run->prefs->setString("PhotoBundleDownloadDataDetails", "1,2,3,4,7"));
    EXPECT_TRUE(run->prefs->setInt("isNotesForRecetDownload", 0));
    run->writeXml("Cy_Categaries.xml", ProfileLaunches::kOldCategories);
    const std::string customised = fileText("Cy_Categaries.xml");

    launch();
    // Ada's file has the template at last and Cy's keeps the parent's changes. The retry must
    // therefore know which file failed and not go by the stored version alone.
    EXPECT_EQ(fileText("Ada_Categaries.xml"), categoryTemplate);
    EXPECT_EQ(fileText("Cy_Categaries.xml"), customised);
    EXPECT_EQ(run->prefs->getString("PhotoBundleDownloadDataDetails"), "1,2,3,4,7");
    EXPECT_EQ(run->prefs->getInt("isNotesForRecetDownload"), 0);
    EXPECT_EQ(run->prefs->getInt("LastVersionForUpdateXML"), 17);
}

// Three and four ids lie on either side of the limit for the notice. From 16 just the three
// instrument keys are added; from 14 the play-rhymes keys come too, and from before that
// isRhymesMode as well. The values follow the order of the fields in MigrationCase, and the
// function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    FromOlderSchemas, MigrationTest,
    ::testing::Values(
        MigrationCase{
            "from14", 14, std::nullopt, kAddedFrom14, {"isRhymesMode"}, false, std::nullopt, 14},
        MigrationCase{
            "from1WithFiveIds", 1, "1,2,3,4,5", withRhymesMode(kAddedFrom14), {}, true, 1, 1},
        MigrationCase{
            "from1WithNoList", 1, std::nullopt, withRhymesMode(kAddedFrom14), {}, true, 2, 1},
        MigrationCase{
            "from1WithThreeIds", 1, "1,2,3", withRhymesMode(kAddedFrom14), {}, true, 2, 1},
        MigrationCase{
            "from1WithFourIds", 1, "1,2,3,4", withRhymesMode(kAddedFrom14), {}, true, 1, 1},
        MigrationCase{"neverStored",
                      -1,
                      std::nullopt,
                      withRhymesMode(kAddedFrom14),
                      {},
                      true,
                      2,
                      std::nullopt},
        MigrationCase{"from16",
                      16,
                      std::nullopt,
                      {{"IsInstrumentLockButtonVisible", "1"},
                       {"IsInstrumentLock", "0"},
                       {"SelectedInstrumentBtnName", ""}},
                      {"isRhymesMode", "isPlayRhymesMode"},
                      false,
                      std::nullopt,
                      16}),
    [](const auto& info) { return std::string(info.param.name); });

// Ada has no isPhoneMode and no version is stored, so the start must add the key. The cases above
// seed that key with "1" and therefore cannot show this.
TEST_F(MultiUserControllerTest, ASchemaZeroUserGetsThePhoneModeKey) {
    launch([](storetest::StoreRun& r) {
        seedChildren(r, {"Ada"}, "Ada", {{"Ada", {{"isSoundEnabled", "1"}}}});
    });
    EXPECT_EQ(value("Ada", "isPhoneMode"), "0");
}

// ---- the review patch ----

TEST(MultiUserControllerReviewPatchTest, SetsTheNextStarPromptForUpdatingUsers) {
    struct Case {
        int fromVersion;
        int rated;
        int disliked;
        bool debugBuild;
        int expectedAuto;  // stored value before: 9
        bool patched;
    };
    // An arbitrary launch number from which the expected counts below are worked out.
    const int launch = 5;
    // A user who never rated is asked from 5 + 2 - 1 = 6 on, and one who disliked at 5 + 10 = 15,
    // or at 5 + 3 = 8 in a debug build. The stored 9 equals none of these, so it remains just
    // where the patch keeps the count or does not run, as from version 17.
    const Case cases[] = {
        {14, 0, 0, false, launch + 2 - 1, true},  // never rated: from the next launch
        {14, 0, 0, true, launch + 2 - 1, true},
        {14, 1, 0, false, 9, true},  // rated and never disliked: kept
        {14, 0, 2, false, launch + 10, true},
        {16, 3, 1, false, launch + 10, true},
        {14, 0, 2, true, launch + 3, true},  // debug builds ask again sooner
        {17, 0, 2, false, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.fromVersion << " rated " << c.rated << " disliked "
                     << c.disliked << (c.debugBuild ? " debug" : ""));
        ProfileLaunches p;
        p.launchNumber = launch;
        p.launch([&](storetest::StoreRun& r) {
            seedThree(r);
            EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", c.fromVersion));
            EXPECT_TRUE(r.prefs->setInt("RateUsDone", c.rated));
            EXPECT_TRUE(r.prefs->setInt("DisLikeCounter", c.disliked));
            EXPECT_TRUE(r.prefs->setInt("AutoLaunchStarRatingLaunchCount", 9));
            r.device->debugBuild = c.debugBuild;
        });
        // Longer than the delay of the patch, so the last case, which expects no patch, is not
        // checked too early.
        p.run->engine->runFor(0.8);
        EXPECT_EQ(p.run->prefs->getInt("AutoLaunchStarRatingLaunchCount"), c.expectedAuto);
        EXPECT_EQ(p.run->prefs->getInt("RateFlowVersionCode", -1), c.patched ? c.fromVersion : -1);
    }
}

// ---- device facts ----

TEST_F(MultiUserControllerTest, DeviceFactsFollowTheSystemVersion) {
    struct Case {
        int sdk;
        std::string release;
        int video;
        bool rateFlow;
    };
    // Release "4.4.2" turns video off on SDK 19 and 28 but no longer on 29, and spaces around it
    // do not matter; "4.4.4" on SDK 19 has video. The rate flow depends on the SDK alone: off at
    // 23, on from 24.
    const Case cases[] = {
        {18, "4.3", 0, false},   {19, "4.4.2", 0, false}, {19, " 4.4.2 ", 0, false},
        {19, "4.4.4", 1, false}, {23, "6.0", 1, false},   {24, "7.0", 1, true},
        {28, "4.4.2", 0, true},  {29, "4.4.2", 1, true},  {34, "14", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sdk << " " << c.release);
        // The launches follow each other over the same folder, so every start must work out the
        // facts anew and not trust what an earlier one stored.
        MultiUserController& profiles = launch([&](storetest::StoreRun& r) {
            r.device->sdk = c.sdk;
            r.device->release = c.release;
            // Stores the opposite of the expected value, for example 0 where 1 is expected, so the
            // check cannot pass by leaving the preference alone.
            EXPECT_TRUE(
                r.prefs->setInt("IsDeviceSupportVideo", 1 - c.video));  // set again at every start
        });
        EXPECT_EQ(profiles.CurrentAPIVersion, c.sdk);
        EXPECT_EQ(run->prefs->getInt("IsDeviceSupportVideo", -1), c.video);
        EXPECT_EQ(profiles.IsRateUsFlowEnable, c.rateFlow);
    }
}

// A first launch starts at schema 17, so the template carries every key the app reads, the
// migration's keys with the values the migration gives them, and one "is" key per mode button.
TEST_F(MultiUserControllerTest, TheShippedChildTemplateHoldsEveryKey) {
    launch();
    auto document = XMLParser::ParseXML(MultiUserController::kChildTemplate,
                                        XMLParser::FileLocation::ApplicationResource);
    ASSERT_TRUE(document);
    // A value missing from the template would be missing for good: a first launch runs no
    // migration, and writes do not create keys. A new key therefore has to be added here, in the
    // template and in the migration.
    const Keys expected = {{"isSoundEnabled", "0"},
                           {"isMusicEnabled", "0"},
                           {"isFireworkVibration", "0"},
                           {"isMoreApps", "0"},
                           {"isShowCategoryPopup", "0"},
                           {"isShowNextButton", "0"},
                           {"isPhoneMode", "0"},
                           {"isPictureMode", "0"},
                           {"isVideoMode", "0"},
                           {"isBubblePopMode", "0"},
                           {"isFireWorkMode", "0"},
                           {"isPianoMode", "0"},
                           {"isRhymesMode", "0"},
                           {"isPlayRhymesMode", "0"},
                           {"isPlayRhymesModeOnceOpen", "0"},
                           {"favoriteRhymesList", ""},
                           {"IsInstrumentLockButtonVisible", "1"},
                           {"IsInstrumentLock", "0"},
                           {"SelectedInstrumentBtnName", ""}};
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(ChildSettingsFile::value(*document, key), value) << key;
    }
    // For these two keys the test asks just that they exist and leaves their value open.
    for (const char* key : {"BalloonModeSpeed", "RepeatationNumber"}) {
        EXPECT_TRUE(ChildSettingsFile::value(*document, key)) << key;
    }
}

// ---- values ----

TEST_F(MultiUserControllerTest, ValuesFollowTheValueRule) {
    MultiUserController& profiles = launch([](storetest::StoreRun& r) {
        seedChildren(
            r, {"Ada"}, "Ada",
            {{"Ada",
              {{"BalloonModeSpeed", " 3 "}, {"RepeatationNumber", "abc"}, {"isMoreApps", "-1"}}}});
        EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 17));
    });
    // The number is read with the spaces around it ignored, while the string comes back exactly as
    // stored. Text that is no number, such as "abc", reads as 0, and a minus sign is understood.
    EXPECT_EQ(profiles.GetCurrentChildValueInt("BalloonModeSpeed"), 3);
    EXPECT_EQ(profiles.GetCurrentChildValueString("BalloonModeSpeed"), " 3 ");
    EXPECT_EQ(profiles.GetCurrentChildValueInt("RepeatationNumber"), 0);
    EXPECT_EQ(profiles.GetCurrentChildValueInt("isMoreApps"), -1);

    // Begins after the reads above, so the two errors counted below come from the two reads of a
    // key that Ada's file lacks, one each.
    engine::LogCapture log;
    EXPECT_EQ(profiles.GetCurrentChildValueInt("isVideoMode"), 0);
    EXPECT_EQ(profiles.GetCurrentChildValueString("isVideoMode"), "");
    EXPECT_EQ(log.errorCount(), 2);
}

TEST(MultiUserControllerNoFileTest, ReadsOneBeforeAnyChildFileIsLoaded) {
    engine::Engine bare;  // no services: nothing can load
    engine::LogCapture log;
    auto* profiles =
        bare.stage().createObject("MultiUserController")->addComponent<MultiUserController>();
    // Without a loaded file a number reads as 1, unlike the 0 for a key missing from a loaded
    // file. Callers thus see a setting as on until a child is loaded.
    EXPECT_EQ(profiles->GetCurrentChildValueInt("isSoundEnabled"), 1);
    EXPECT_FALSE(profiles->SetCurrentChildValue("isSoundEnabled", "1", true));
    EXPECT_FALSE(profiles->OnAddNewUser("Asha", true));
}

TEST_F(MultiUserControllerTest, AWriteNeverCreatesAKeyButStillSaves) {
    MultiUserController& profiles = launch();
    // Without the save flag the change lives in memory, and the file still has the template's "0".
    ASSERT_TRUE(profiles.SetCurrentChildValue("isSoundEnabled", "1", false));
    EXPECT_EQ(value("Child 1", "isSoundEnabled"), "0");  // not saved yet

    // An unknown key is no failure: the call returns success and adds nothing. Its save flag still
    // counts, so the change waiting from the call above reaches the disk now.
    ASSERT_TRUE(profiles.SetCurrentChildValue("noSuchKey", "x", true));
    EXPECT_EQ(value("Child 1", "isSoundEnabled"), "1");
    EXPECT_FALSE(value("Child 1", "noSuchKey"));

    // Created here so that it counts just the event of the mode change below, which tells
    // listeners to refresh what is visible.
    EventCounts events;
    ASSERT_TRUE(profiles.SetCurrentChildModeValue("isPhoneMode", "1", true));
    EXPECT_EQ(value("Child 1", "isPhoneMode"), "1");
    EXPECT_EQ(events.visible, 1);
}

TEST_F(MultiUserControllerTest, AFailedSaveIsReportedAndChangesNothing) {
    MultiUserController& profiles = launch(seedThree);
    // The list of names before the failures. It must be the same afterwards, which rules out
    // leftovers such as a half-made Bo or Dev.
    const auto files = run->allFiles();
    // No file is named, so the fault meets every rename, whichever file an operation writes first.
    run->files->setFaultForTests(engine::Fault::FailRename);
    engine::LogCapture log;
    // The new name comes first and the present one second, as in all calls of this method.
    EXPECT_FALSE(profiles.OnEditUserDetails("Bo", "Bea"));
    EXPECT_FALSE(profiles.OnDeleteXml("Cy"));
    EXPECT_FALSE(profiles.OnAddNewUser("Dev", false));
    EXPECT_GT(log.errorCount(), 0);
    // File errors name a child's file by its kind, never by the child's name.
    EXPECT_FALSE(log.contains("Bea"));
    EXPECT_FALSE(log.contains("Dev"));
    run->files->setFaultForTests(engine::Fault::None);

    EXPECT_EQ(value("Bea", "isSoundEnabled"), "1");
    EXPECT_EQ(run->allFiles(), files);
    EXPECT_EQ(rosterOnDisk(), (std::vector<std::string>{"Ada", "Bea", "Cy"}));
    // Memory was put back too, so that the run goes on with what is stored.
    EXPECT_EQ(profiles.LoadCreatedUserDataFromAddUser(),
              (std::vector<std::string>{"Ada", "Bea", "Cy"}));
    EXPECT_EQ(profiles.CurrentActiveChildName, "Bea");
}

// A value changed while the disk is full is not lost: the change stays and is written with the
// next change, or at quit, once there is room again. The child hears "locked" only when it holds.
TEST(MultiUserControllerFullDiskTest, AFailedSaveIsWrittenAtTheNextWriteOrAtQuit) {
    struct Case {
        const char* what;
        // The event that must get the waiting change onto the disk once there is room.
        std::function<void(MultiUserController&, storetest::StoreRun&)> then;
    };
    const Case cases[] = {
        {"the next write",
         [](MultiUserController& profiles, storetest::StoreRun&) {
             // Changes a different setting. The sound value must be written along with it, as
             // nothing else asks for that value again.
             ASSERT_TRUE(profiles.SetCurrentChildValue("isMusicEnabled", "1", true));
         }},
        {"the quit", [](MultiUserController&, storetest::StoreRun& r) { r.engine->quit(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        MultiUserController& profiles = p.launch(seedThree);
        // The disk takes 4 bytes and then fills, so the write breaks off midway. The old file must
        // still be whole, which the read of "1" below confirms.
        p.run->files->setFaultForTests(engine::Fault::DiskFull, 4);
        engine::LogCapture log;
        // Reports success although the file was not written, because the change holds in memory
        // and will be saved later.
        EXPECT_TRUE(profiles.SetCurrentChildValue("isSoundEnabled", "0", true));
        EXPECT_TRUE(log.contains("kept to be written again"));
        EXPECT_EQ(p.value("Bea", "isSoundEnabled"), "1");  // the disk is still full
        EXPECT_EQ(profiles.GetCurrentChildValueInt("isSoundEnabled"), 0);

        p.run->files->setFaultForTests(engine::Fault::None);
        c.then(profiles, *p.run);
        EXPECT_EQ(p.value("Bea", "isSoundEnabled"), "0");
        // A new start reads from disk, so the 0 shows that the change was really stored and not
        // just remembered.
        EXPECT_EQ(p.launch().GetCurrentChildValueInt("isSoundEnabled"), 0);
    }
}

// A write that still fails at quit is reported as lost, once.
TEST_F(MultiUserControllerTest, ASaveThatFailsUntilQuitIsReportedLost) {
    MultiUserController& profiles = launch(seedThree);
    run->files->setFaultForTests(engine::Fault::DiskFull, 4);
    ASSERT_TRUE(profiles.SetCurrentChildValue("isSoundEnabled", "0", true));
    // Begins after the failed write, so that just the messages of the quit are counted.
    engine::LogCapture log;
    run->engine->quit(0);
    EXPECT_EQ(occurrences(log.text(), "the last change is lost"), 1);
    run->files->setFaultForTests(engine::Fault::None);
    // The last good file is still there with the seeded value; the failed writes have not damaged
    // it.
    EXPECT_EQ(value("Bea", "isSoundEnabled"), "1");
}

// ---- profiles ----

TEST(MultiUserControllerProfileEventsTest, EachOperationRaisesItsEvents) {
    struct Case {
        const char* what;
        // Every operation is wrapped to return a Status, so that one loop can check them all.
        std::function<engine::Status(MultiUserController&)> op;
        std::string current;
        std::vector<std::string> roster;
        // How often each event must be raised. In this order they are the start of a switch, the
        // change of profiles, the visible refresh and the audio announcement.
        int load, change, visible, audio;
    };
    const std::vector<std::string> three = {"Ada", "Bea", "Cy"};
    // A switch raises each event once, and a rename or deletion of another child raises one
    // change. Doing either to the current child does both, hence 1 + 1 = 2 changes. Deleting Bea
    // makes Ada current, the first child left. Renaming to the same name succeeds without any
    // event.
    const Case cases[] = {
        {"switch", [](auto& m) { return m.SetCurrentActiveChild("Cy", true, false); }, "Cy", three,
         1, 1, 1, 1},
        {"reload after the gate",
         [](auto& m) { return m.SetCurrentActiveChild("Bea", false, true); }, "Bea", three, 0, 0, 0,
         0},
        {"add as current",
         [](auto& m) { return m.OnAddNewUser("Dev", true); },
         "Dev",
         {"Ada", "Bea", "Cy", "Dev"},
         1,
         1,
         1,
         1},
        {"add",
         [](auto& m) { return m.OnAddNewUser("Dev", false); },
         "Bea",
         {"Ada", "Bea", "Cy", "Dev"},
         0,
         0,
         0,
         0},
        {"rename the current child",
         [](auto& m) { return m.OnEditUserDetails("Bo", "Bea"); },
         "Bo",
         {"Ada", "Bo", "Cy"},
         1,
         2,
         1,
         1},
        {"rename another child",
         [](auto& m) { return m.OnEditUserDetails("Al", "Ada"); },
         "Bea",
         {"Al", "Bea", "Cy"},
         0,
         1,
         0,
         0},
        {"rename to the same name", [](auto& m) { return m.OnEditUserDetails("Bea", "Bea"); },
         "Bea", three, 0, 0, 0, 0},
        {"delete the current child",
         [](auto& m) { return m.OnDeleteXml("Bea"); },
         "Ada",
         {"Ada", "Cy"},
         1,
         2,
         1,
         1},
        {"delete another child",
         [](auto& m) { return m.OnDeleteXml("Cy"); },
         "Bea",
         {"Ada", "Bea"},
         0,
         1,
         0,
         0},
        {"other-apps option",
         [](auto& m) {
             // This method returns nothing to check, so the wrapper gives back a default Status,
             // which counts as success.
             m.onMoreAppOptionClicked();
             return engine::Status{};
         },
         "Bea", three, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        MultiUserController& profiles = p.launch(seedThree);
        // The counter is reset and the events are joined after the launch, so that the start's own
        // announcements are not counted with the operation's.
        p.audioAnnouncements = 0;
        EventCounts events;
        ASSERT_TRUE(c.op(profiles));
        EXPECT_EQ(events.load, c.load);
        EXPECT_EQ(events.change, c.change);
        EXPECT_EQ(events.visible, c.visible);
        EXPECT_EQ(p.audioAnnouncements, c.audio);
        // The result must agree in every place that keeps it: the controller's memory, the
        // preference, the list of names on disk and the active mark in the roster.
        EXPECT_EQ(profiles.CurrentActiveChildName, c.current);
        EXPECT_EQ(p.run->prefs->getString("CurrentActiveChild"), c.current);
        EXPECT_EQ(profiles.LoadCreatedUserDataFromAddUser(), c.roster);
        EXPECT_EQ(p.rosterOnDisk(), c.roster);
        EXPECT_EQ(p.activeOnDisk(), std::vector<std::string>{c.current});
        EXPECT_EQ(profiles.CheckUsersCount(), static_cast<int>(c.roster.size()));
    }
}

// Listeners join when their screens are shown, but a switch during the creation step must not
// announce a switch start (it would show the main menu's switching overlay at launch).
TEST_F(MultiUserControllerTest, TheCreationStepAnnouncesNoSwitchStart) {
    std::unique_ptr<EventCounts> events;
    // The counter has to join inside the callback, before the controller starts, and to live on
    // for the checks after it. The pointer outside the callback makes both possible.
    launch([&](storetest::StoreRun&) { events = std::make_unique<EventCounts>(); });
    EXPECT_EQ(events->load, 0);
    EXPECT_EQ(events->change, 1);
    EXPECT_EQ(events->visible, 1);
}

TEST_F(MultiUserControllerTest, SwitchingToAChildNotInTheRosterIsRefused) {
    MultiUserController& profiles = launch(seedThree);
    EventCounts events;
    EXPECT_FALSE(profiles.SetCurrentActiveChild("Zed", true, false));
    EXPECT_EQ(profiles.CurrentActiveChildName, "Bea");
    // A refused switch must not leave a settings file for a child that was never added.
    EXPECT_FALSE(run->has("Zed.xml"));
    EXPECT_EQ(events.load + events.change + events.visible, 0);
}

TEST_F(MultiUserControllerTest, RenameCarriesTheChildsFiles) {
    MultiUserController& profiles = launch(seedThree);
    // Read before the rename, because Bea's file is gone afterwards.
    const std::string categories = fileText("Bea_Categaries.xml");
    ASSERT_TRUE(profiles.OnEditUserDetails("Bo", "Bea"));
    EXPECT_EQ(value("Bo", "isSoundEnabled"), "1");
    EXPECT_EQ(fileText("Bo_Categaries.xml"), categories);
    EXPECT_FALSE(run->has("Bea.xml"));
    EXPECT_FALSE(run->has("Bea_Categaries.xml"));
    // The controller must go on with the same values under the new name, in memory as well as on
    // disk.
    EXPECT_EQ(profiles.GetCurrentChildValueString("isSoundEnabled"), "1");
}

TEST_F(MultiUserControllerTest, RenameToTheSameNameChangesNothing) {
    MultiUserController& profiles = launch(seedThree);
    const auto before = run->allFiles();
    const std::string settings = run->rawFile("Bea.xml");
    const std::string roster = run->rawFile("UserData.xml");
    ASSERT_TRUE(profiles.OnEditUserDetails("Bea", "Bea"));
    EXPECT_EQ(run->allFiles(), before);
    // Compares the stored bytes and not just the values, so a file written with other content
    // would be noticed.
    EXPECT_EQ(run->rawFile("Bea.xml"), settings);
    EXPECT_EQ(run->rawFile("UserData.xml"), roster);
}

TEST_F(MultiUserControllerTest, DeleteRemovesBothFilesAndNeverTheLastChild) {
    MultiUserController& profiles = launch(seedThree);
    ASSERT_TRUE(profiles.OnDeleteXml("Cy"));
    EXPECT_FALSE(run->has("Cy.xml"));
    EXPECT_FALSE(run->has("Cy_Categaries.xml"));
    // Deletes the current child this time, so the controller has to move on to Ada before the
    // checks below.
    ASSERT_TRUE(profiles.OnDeleteXml("Bea"));
    EXPECT_EQ(profiles.CurrentActiveChildName, "Ada");

    engine::LogCapture log;
    // Ada is the last child and "Nobody" is not listed. Both calls are refused with one error
    // each, which makes the two counted below.
    EXPECT_FALSE(profiles.OnDeleteXml("Ada"));
    EXPECT_FALSE(profiles.OnDeleteXml("Nobody"));
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_EQ(rosterOnDisk(), std::vector<std::string>{"Ada"});
    EXPECT_TRUE(run->has("Ada.xml"));
}

TEST_F(MultiUserControllerTest, NamesAreComparedIgnoringCase) {
    MultiUserController& profiles = launch();
    EXPECT_TRUE(profiles.IsStudentAddAlready("child 1"));
    EXPECT_TRUE(profiles.IsStudentAddAlready("CHILD 1"));
    EXPECT_FALSE(profiles.IsStudentAddAlready("Child 2"));
}

TEST_F(MultiUserControllerTest, NamesDifferingOnlyBySurroundingSpaceAreOneName) {
    MultiUserController& profiles = launch([](storetest::StoreRun& r) {
        // A stored name loads as it is, surrounding space and all.
        ProfileLaunches::seedChildren(r, {"Ann", "Bo "}, "Ann",
                                      {{"Ann", {{"isSoundEnabled", "1"}}}, {"Bo ", {}}});
        EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML", 17));
    });
    EXPECT_EQ(profiles.LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Ann", "Bo "}));
    // Besides a space after or before the name, the list has a no-break space in UTF-8. That
    // literal is split in two because the "A" of "ANN" is a hexadecimal digit and would otherwise
    // be read as part of the escape.
    for (const std::string name : {"Ann ", " ann",
                                   "\xC2\xA0"
                                   "ANN"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(profiles.IsStudentAddAlready(name));
        EXPECT_FALSE(profiles.OnAddNewUser(name, false));
        // A rename goes through the same check as an addition, so "Bo " cannot take Ann's name
        // either.
        EXPECT_FALSE(profiles.OnEditUserDetails(name, "Bo "));
    }
    // The space is also ignored on the stored side: the roster holds "Bo " and the question is
    // "Bo".
    EXPECT_TRUE(profiles.IsStudentAddAlready("Bo"));
    EXPECT_FALSE(profiles.OnAddNewUser("bo", false));
    EXPECT_EQ(rosterOnDisk(), (std::vector<std::string>{"Ann", "Bo "}));
    // The names must match as a whole. "Anna" merely begins with "Ann" and is accepted.
    ASSERT_TRUE(profiles.OnAddNewUser("Anna", false));
}

TEST_F(MultiUserControllerTest, KeysInTheLogCannotForgeALine) {
    MultiUserController& profiles = launch();
    engine::LogCapture log;
    // If the key were logged as it is, its line break would begin a new line that looks like an
    // entry of its own. The read and the write below both log the unknown key.
    profiles.GetCurrentChildValueString("missing\nscreen: Setting_Panel");
    EXPECT_TRUE(profiles.SetCurrentChildValue("missing\nscreen: Setting_Panel", "1", false));
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_FALSE(log.contains("\nscreen:"));
}

TEST_F(MultiUserControllerTest, UnsafeOrTakenNamesAreRefused) {
    MultiUserController& profiles = launch(seedThree);
    const auto files = run->allFiles();
    const std::string roster = run->rawFile("UserData.xml");
    // Some names would be harmless as text but collide as files: "UserData" gives the roster's own
    // UserData.xml, and "Ada_Categaries" the category file of Ada. The name with a zero byte is
    // given its length of 3, as it would otherwise end after the "a". The last one, 25 letters, is
    // too long.
    const std::string names[] = {"",
                                 "  ",
                                 "../escape",
                                 "a/b",
                                 "a\\b",
                                 std::string("a\0b", 3),
                                 "a\n",
                                 ".",
                                 "..",
                                 ".x",
                                 "UserData",
                                 "USERDATA",
                                 "Ada_Categaries",
                                 "ada",
                                 "BEA",
                                 std::string(25, 'z')};
    EventCounts events;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the two errors below are one for the refused addition
        // and one for the refused rename.
        engine::LogCapture log;
        EXPECT_FALSE(profiles.OnAddNewUser(name, true));
        EXPECT_FALSE(profiles.OnEditUserDetails(name, "Cy"));
        EXPECT_EQ(log.errorCount(), 2);
        EXPECT_FALSE(log.contains("escape"));  // a child's name is never logged
    }
    EXPECT_EQ(events.load + events.change + events.visible, 0);
    EXPECT_EQ(run->allFiles(), files);
    EXPECT_EQ(run->rawFile("UserData.xml"), roster);
    EXPECT_EQ(profiles.LoadCreatedUserDataFromAddUser(),
              (std::vector<std::string>{"Ada", "Bea", "Cy"}));
}

TEST_F(MultiUserControllerTest, NamesFromAnOlderRosterNeverLeaveTheDataFolder) {
    // An older version let any text through; its roster may hold a name that is a path.
    const auto outside = home.path() / "escape_Categaries.xml";
    MultiUserController& profiles = launch([&](storetest::StoreRun& r) {
        r.writeXml("UserData.xml", profiletest::rosterXml({"../escape", "Asha"}, "../escape"));
        r.writeXml("Asha.xml", profiletest::childXml({{"isSoundEnabled", "1"}}));
        // The stream is a temporary object and closes at the end of this statement, so the text is
        // on disk before the start.
        std::ofstream(outside) << "not ours";
        EXPECT_TRUE(r.prefs->setString("CurrentActiveChild", "../escape"));
        // At version 1 the old-file step rewrites the category files of all children, which is
        // when a name used as a path would do its harm.
        EXPECT_TRUE(r.prefs->setInt("LastVersionForUpdateXML",
                                    1));  // the old-file step and every migration step
    });
    // The stored child is listed but its name cannot serve as a file name, so the next usable
    // child becomes current.
    EXPECT_EQ(profiles.CurrentActiveChildName, "Asha");
    for (const std::string& file : run->allFiles()) {
        // Every file must be in the data folder, apart from the one that the test itself placed
        // outside.
        EXPECT_TRUE(file.rfind("data/", 0) == 0 || file == "escape_Categaries.xml") << file;
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not ours");

    EXPECT_FALSE(profiles.SetCurrentActiveChild("../escape", true, false));
    // A parent can still rename or delete such a child; only the roster changes.
    ASSERT_TRUE(profiles.OnEditUserDetails("Ravi", "../escape"));
    EXPECT_EQ(rosterOnDisk(), (std::vector<std::string>{"Ravi", "Asha"}));
    ASSERT_TRUE(profiles.OnDeleteXml("Ravi"));
    EXPECT_EQ(rosterOnDisk(), std::vector<std::string>{"Asha"});
}

TEST_F(MultiUserControllerTest, TheCurrentChildsDataElementCanBeEmptied) {
    MultiUserController& profiles = launch();
    std::vector<std::string> removed;
    MultiUserController::onRemoveCurrentChildData->join(
        [&](std::string name) { removed.push_back(name); });
    ASSERT_TRUE(profiles.getCurrentChildData("Prefference"));
    // Removes what the element holds and saves at once. The element's name is passed on to the
    // listeners of the event.
    ASSERT_TRUE(profiles.onCurrentChildRemoveData("Prefference", true));
    EXPECT_EQ(removed, std::vector<std::string>{"Prefference"});
    EXPECT_FALSE(value("Child 1", "isSoundEnabled"));
    // The element itself stays in the file, now without its keys, so code that looks for it still
    // finds it.
    EXPECT_TRUE(run->readXml("Child 1.xml")->document_element().child("Prefference"));
}

}  // namespace

namespace {

// A roster or child file that cannot be written leaves the child the parent sees in this run
// and says so in the log, at each step of the start that writes it.
TEST(MultiUserControllerUnsavedTest, AStartWhoseFilesCannotBeWrittenSaysWhichStepFailed) {
    struct Case {
        const char* what;
        const char* file;
        // The text that the log must contain for this step.
        const char* line;
    };
    // The first child needs two files, the roster and its settings. Failing either one must lead
    // to the same message.
    for (Case c :
         {Case{"a first child", "UserData.xml", "the first child could not be added"},
          Case{"a first child's settings", "Child 1.xml", "the first child could not be added"}}) {
        SCOPED_TRACE(c.what);
        ProfileLaunches p;
        engine::LogCapture log;
        MultiUserController& profiles = p.launch([&](storetest::StoreRun& r) {
            // Nothing is seeded, so the start takes the path of a first launch, and the write of
            // the named file fails there.
            r.files->setFaultForTests(engine::Fault::FailWrite, 0, c.file);
        });
        EXPECT_TRUE(log.contains(c.line)) << log.text();
        // The run still has a current child to show, although it could not be stored completely.
        EXPECT_FALSE(profiles.CurrentActiveChildName.empty());
    }
}

}  // namespace
