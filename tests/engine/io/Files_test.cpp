/*
 * Checks file access below two roots, data and cache, where callers pass relative names and get a
 * result or a logged error. Most tests use a Files object over a temporary folder and look at the
 * disk directly to see what was left behind. Faults set through setFaultForTests stay active until
 * replaced, so tests arm them after their own setup and clear them before the final reads. Other
 * tests cover the cleanup at construction and the choice of desktop folders.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lists one folder without descending. Names with a leading dot are included, so comparing the
// whole set also catches a leftover temporary file. The folder must exist, or the iterator throws.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class FilesTest : public ::testing::Test {
  protected:
    // Declared before files, so the folder is there when files is built and outlives it.
    testing::TempFolder temp;
    Files files{temp.path() / "data", temp.path() / "cache"};
};

TEST_F(FilesTest, WriteCreatesFoldersAndReplacesContent) {
    ASSERT_TRUE(files.write(Folder::Data, "Profiles/child1.xml", "first"));
    ASSERT_TRUE(files.write(Folder::Data, "Profiles/child1.xml", "second"));
    ASSERT_TRUE(files.write(Folder::Cache, "Profiles/child1.xml", "cached"));

    EXPECT_EQ(files.read(Folder::Data, "Profiles/child1.xml").value(), "second");
    EXPECT_EQ(files.read(Folder::Cache, "Profiles/child1.xml").value(), "cached");
    EXPECT_TRUE(files.exists(Folder::Data, "Profiles/child1.xml"));
    EXPECT_EQ(files.absolute(Folder::Data, "Profiles/child1.xml"),
              fs::absolute(temp.path() / "data/Profiles/child1.xml"));
    // Exactly one name may remain after two writes: the replace leaves neither a second copy nor a
    // temporary file.
    EXPECT_EQ(namesIn(temp.path() / "data/Profiles"), std::set<std::string>{"child1.xml"});
}

TEST_F(FilesTest, WriteKeepsBinaryBytesExactly) {
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end. The carriage return and line feed show that line ends are not translated.
    const std::string bytes("\0\x01\xff\r\n end", 9);
    ASSERT_TRUE(files.write(Folder::Cache, "blob.bin", bytes));
    EXPECT_EQ(files.read(Folder::Cache, "blob.bin").value(), bytes);
}

// One step at which a write breaks. The bytes value goes to setFaultForTests with the fault, and
// reason is text that the error message must contain.
struct FaultCase {
    const char* name;
    Fault fault;
    std::size_t bytes;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// FilesTest is a plain fixture, so the parameter comes from WithParamInterface instead of
// TestWithParam, which would bring in a second Test base.
class FilesFaultTest : public FilesTest, public ::testing::WithParamInterface<FaultCase> {};

// A replace that breaks at any step must leave the old file whole, leave no temporary file
// behind and say what failed.
TEST_P(FilesFaultTest, FailedReplaceKeepsOldFileAndLeavesNoTemporary) {
    const std::string oldContent = "<prefs><int key=\"launches\" value=\"3\" /></prefs>";
    ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", oldContent));
    // Armed only now, because the write of the old content has to succeed first. It stays armed
    // for both writes below.
    files.setFaultForTests(GetParam().fault, GetParam().bytes);

    LogCapture log;
    // 4096 bytes are more than the 1000 of the disk-full case, so that write fails with part of
    // its content already out.
    Status replaced = files.write(Folder::Data, "prefs.xml", std::string(4096, 'x'));
    Status created = files.write(Folder::Data, "fresh.xml", std::string(4096, 'y'));

    ASSERT_FALSE(replaced);
    ASSERT_FALSE(created);
    EXPECT_NE(replaced.error().message.find("data/prefs.xml"), std::string::npos);
    EXPECT_NE(replaced.error().message.find(GetParam().reason), std::string::npos)
        << replaced.error().message;
    EXPECT_EQ(log.errorCount(), 2);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(files.read(Folder::Data, "prefs.xml").value(), oldContent);
    // This covers the new file as well: a failed first write must not leave a partial fresh.xml.
    EXPECT_EQ(namesIn(temp.path() / "data"), std::set<std::string>{"prefs.xml"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FilesFaultTest,
    ::testing::Values(FaultCase{"Write", Fault::FailWrite, 0, "write failed"},
                      FaultCase{"DiskFullMidway", Fault::DiskFull, 1000, "No space left"},
                      FaultCase{"Fsync", Fault::FailFsync, 0, "flush to disk failed"},
                      FaultCase{"Rename", Fault::FailRename, 0, "rename failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
    fs::create_directories(temp.path() / "data");
    ASSERT_TRUE(files.write(Folder::Data, "keep.txt", "kept"));
    // Some of these climb out of the folder, while "a/.." and "." name the folder itself rather
    // than a file in it. The last name has its length given to keep the zero byte, at which a C
    // string call would cut it down to "a".
    const std::string names[] = {
        "",  "/etc/passwd", "..", "../escaped.txt",      "a/../../escaped.txt", "a/..",
        ".", "./",          "//", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        LogCapture log;
        Status wrote = files.write(Folder::Data, name, "x");
        ASSERT_FALSE(wrote);
        EXPECT_NE(wrote.error().message.find("refused"), std::string::npos);
        // Counted before the calls below, which may log errors of their own.
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_FALSE(files.read(Folder::Data, name));
        EXPECT_FALSE(files.remove(Folder::Data, name));
        EXPECT_FALSE(files.move(Folder::Data, "keep.txt", name));
        // A move checks both of its names, so a bad source is refused as well as a bad target.
        EXPECT_FALSE(files.move(Folder::Data, name, "moved.txt"));
        EXPECT_FALSE(files.exists(Folder::Data, name));
        EXPECT_TRUE(files.absolute(Folder::Data, name).empty());
    }
    EXPECT_EQ(files.read(Folder::Data, "keep.txt").value(), "kept");
    // Looks one level up, where "../escaped.txt" would have landed beside the data folder.
    EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"data"}));
    EXPECT_EQ(namesIn(temp.path() / "data"), std::set<std::string>{"keep.txt"});
}

TEST_F(FilesTest, MoveReplacesTargetAndCreatesItsFolder) {
    ASSERT_TRUE(files.write(Folder::Data, "new.xml", "new"));
    ASSERT_TRUE(files.write(Folder::Data, "Backup/old.xml", "old"));
    // Replaces a target that exists, while the next move goes to folders that do not exist yet.
    // The text "new" must come through both.
    ASSERT_TRUE(files.move(Folder::Data, "new.xml", "Backup/old.xml"));
    ASSERT_TRUE(files.move(Folder::Data, "Backup/old.xml", "Moved/Deeper/final.xml"));

    EXPECT_FALSE(files.exists(Folder::Data, "new.xml"));
    EXPECT_FALSE(files.exists(Folder::Data, "Backup/old.xml"));
    EXPECT_EQ(files.read(Folder::Data, "Moved/Deeper/final.xml").value(), "new");
}

TEST_F(FilesTest, FailuresAreReportedWithTheName) {
    ASSERT_TRUE(files.write(Folder::Data, "a.txt", "a"));
    LogCapture log;

    Result<std::string> missing = files.read(Folder::Cache, "missing.txt");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("cache/missing.txt"), std::string::npos);

    Status moved = files.move(Folder::Data, "missing.txt", "b.txt");
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().message.find("data/missing.txt"), std::string::npos);

    // Each call replaces the fault before it, so just one kind is active for each operation.
    files.setFaultForTests(Fault::FailRename);
    EXPECT_FALSE(files.move(Folder::Data, "a.txt", "b.txt"));
    files.setFaultForTests(Fault::FailRead);
    EXPECT_FALSE(files.read(Folder::Data, "a.txt"));
    files.setFaultForTests(Fault::FailRemove);
    EXPECT_FALSE(files.remove(Folder::Data, "a.txt"));

    // Two failures for missing files and three injected ones, each logged once.
    EXPECT_EQ(log.errorCount(), 5);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(files.read(Folder::Data, "a.txt").value(), "a");
}

// A checked read tells apart what a caller must treat differently: a missing file, a file that
// can never be used as it is (set it aside), and a failed read (the file may be fine).
TEST_F(FilesTest, CheckedReadsOpenOnlyRegularFilesWithinTheCap) {
    fs::create_directories(temp.path() / "data");
    ASSERT_TRUE(files.write(Folder::Data, "small.xml", "0123456789"));
    ASSERT_TRUE(files.write(Folder::Data, "large.xml", "0123456789!"));
    // Opening a pipe for reading normally blocks until something opens it for writing, so a read
    // has to recognise it without waiting.
    ASSERT_EQ(::mkfifo((temp.path() / "data/pipe.xml").c_str(), 0600), 0);
    fs::create_directories(temp.path() / "data/folder.xml");
    struct Case {
        const char* name;
        ReadFailure failure;
        bool logged;
    };
    // The cap used below is 10 bytes: small.xml has exactly 10 and passes, large.xml has 11 and
    // does not. A missing file is an ordinary answer and logs nothing.
    const Case cases[] = {
        {"small.xml", ReadFailure::None, false},       {"large.xml", ReadFailure::TooLarge, true},
        {"pipe.xml", ReadFailure::NotRegular, true},  // never waits for a writer
        {"folder.xml", ReadFailure::NotRegular, true}, {"missing.xml", ReadFailure::Missing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        FileRead read = files.readChecked(Folder::Data, c.name, 10);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(log.errorCount(), c.logged ? 1 : 0);
        if (c.failure == ReadFailure::None) {
            EXPECT_EQ(read.bytes, "0123456789");
        }
    }
    // The plain read refuses a pipe too, and an injected read failure is a failed read.
    EXPECT_FALSE(files.read(Folder::Data, "pipe.xml"));
    // A name limits the fault to that file, so large.xml still reads. It also passes at 11 bytes
    // because this call gives no cap.
    files.setFaultForTests(Fault::FailRead, 0, "small.xml");
    EXPECT_EQ(files.readChecked(Folder::Data, "small.xml").failure, ReadFailure::Unreadable);
    EXPECT_TRUE(files.readChecked(Folder::Data, "large.xml").ok());
}

TEST_F(FilesTest, SetAsideNeverReplacesAnEarlierCopy) {
    const std::string contents[] = {"first break", "second break", "third break"};
    for (const std::string& content : contents) {
        ASSERT_TRUE(files.write(Folder::Data, "Bea.xml", content));
        // Frees the name Bea.xml for the next round. A taken target gets a number, so the three
        // copies end in ".corrupt", ".corrupt.1" and ".corrupt.2".
        ASSERT_TRUE(files.setAside(Folder::Data, "Bea.xml", ".corrupt"));
    }
    EXPECT_FALSE(files.exists(Folder::Data, "Bea.xml"));
    EXPECT_EQ(files.read(Folder::Data, "Bea.xml.corrupt").value(), "first break");
    EXPECT_EQ(files.read(Folder::Data, "Bea.xml.corrupt.1").value(), "second break");
    EXPECT_EQ(files.read(Folder::Data, "Bea.xml.corrupt.2").value(), "third break");

    // A pipe in place of a file is set aside like any other damage.
    ASSERT_EQ(::mkfifo((temp.path() / "data/prefs.xml").c_str(), 0600), 0);
    EXPECT_EQ(files.setAside(Folder::Data, "prefs.xml", ".corrupt").value(), "prefs.xml.corrupt");
    EXPECT_FALSE(files.exists(Folder::Data, "prefs.xml"));
}

TEST_F(FilesTest, AFailedSetAsideKeepsTheFileWhereItWas) {
    ASSERT_TRUE(files.write(Folder::Data, "Bea.xml", "damaged"));
    // Set after the write, since a write ends with a rename too and would fail on the same fault.
    files.setFaultForTests(Fault::FailRename, 0, "Bea.xml");
    LogCapture log;
    EXPECT_FALSE(files.setAside(Folder::Data, "Bea.xml", ".corrupt"));
    EXPECT_EQ(log.errorCount(), 1);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(files.read(Folder::Data, "Bea.xml").value(), "damaged");
    // A failed attempt must not leave an empty file under the ".corrupt" name either.
    EXPECT_EQ(namesIn(temp.path() / "data"), std::set<std::string>{"Bea.xml"});
}

// A run killed between writing a temporary file and renaming it leaves the file behind.
TEST(FilesStartTest, RemovesTemporaryFilesAnEarlierRunLeft) {
    testing::TempFolder temp;
    // Two name forms count as temporary, both with a leading dot: ".tmp-" and six characters, or
    // ".tmp", digits, a dash and digits. Subfolders and both roots are searched.
    const std::string stale[] = {"data/.prefs.xml.tmp-Ab3xY9", "data/Sub/.a.xml.tmp-000000",
                                 "data/.UserData.xml.tmp1234-1", "cache/packs/.p.bin.tmp-zzzzzz"};
    // Near misses that must survive: no leading dot, three or seven characters instead of six, or
    // a letter among the digits.
    const std::string kept[] = {"data/.hidden",        "data/notes.tmp-abcdef", "data/.x.tmp-abc",
                                "data/.x.tmp-abcdefg", "data/Bea.xml",          "data/.x.tmp12a-1"};
    auto touch = [&](const std::string& file) {
        fs::create_directories((temp.path() / file).parent_path());
        std::ofstream(temp.path() / file) << "x";
    };
    for (const std::string& file : stale) touch(file);
    for (const std::string& file : kept) touch(file);
    LogCapture log;
    // The constructor does the cleanup, so the files and the log capture have to exist before this
    // line.
    Files files(temp.path() / "data", temp.path() / "cache");
    for (const std::string& file : stale) EXPECT_FALSE(fs::exists(temp.path() / file)) << file;
    for (const std::string& file : kept) EXPECT_TRUE(fs::exists(temp.path() / file)) << file;
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_TRUE(log.contains("removed 4 temporary file"));
}

TEST_F(FilesTest, TheLogEscapesNamesOrUsesTheCallersName) {
    LogCapture log;
    EXPECT_FALSE(files.read(Folder::Data, "x\nscreen: Forged"));
    // A raw line break in a name would let it start a log line of its own, so it has to appear as
    // a backslash and an n.
    EXPECT_FALSE(log.contains("\nscreen:"));
    EXPECT_TRUE(log.contains("x\\nscreen: Forged"));

    files.setFaultForTests(Fault::FailRename);
    log.clear();
    // The fourth argument is the name shown in the log in place of the real one, for file names
    // that should not appear there.
    EXPECT_FALSE(files.write(Folder::Data, "Bea.xml", "x", "<child>.xml"));
    EXPECT_FALSE(files.setAside(Folder::Data, "Bea.xml", ".corrupt", "<child>.xml"));
    EXPECT_FALSE(files.move(Folder::Data, "Bea.xml", "Bo.xml", "<child>.xml"));
    EXPECT_EQ(log.errorCount(), 3);
    EXPECT_TRUE(log.contains("data/<child>.xml"));
    EXPECT_FALSE(log.contains("Bea"));
}

TEST_F(FilesTest, RemoveDeletesAndAMissingFileIsAlreadyGone) {
    ASSERT_TRUE(files.write(Folder::Cache, "Packs/p1.bin", "p"));
    LogCapture log;
    EXPECT_TRUE(files.remove(Folder::Cache, "Packs/p1.bin"));
    EXPECT_FALSE(files.exists(Folder::Cache, "Packs/p1.bin"));
    // Removing a file that is already gone succeeds and logs nothing, so callers need not check
    // first.
    EXPECT_TRUE(files.remove(Folder::Cache, "Packs/p1.bin"));
    EXPECT_EQ(log.errorCount(), 0);
}

// Sets an environment variable for the life of the object, restoring the old value after.
class ScopedEnv {
  public:
    // A missing value unsets the variable, which differs from setting it to an empty one. The name
    // is kept as a pointer and must outlive the object; the literals used here do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the text getenv returns may change when the
        // variable is set.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is unset again rather than left empty.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesDesktopFolders, FollowXdgVariablesWithHomeFallbacks) {
    struct Case {
        std::optional<std::string> data;
        std::optional<std::string> cache;
        fs::path expectedData;
        fs::path expectedCache;
    };
    // Absolute XDG paths are used as given. Unset or relative ones fall back to folders below
    // HOME, and the application name is added in either case.
    const Case cases[] = {
        {"/xdg/data", "/xdg/cache", "/xdg/data/kidsapp", "/xdg/cache/kidsapp"},
        {std::nullopt, std::nullopt, "/home/kid/.local/share/kidsapp", "/home/kid/.cache/kidsapp"},
        {"", "", "/home/kid/.local/share/kidsapp", "/home/kid/.cache/kidsapp"},
        {"relative/data", "relative/cache", "/home/kid/.local/share/kidsapp",
         "/home/kid/.cache/kidsapp"},
    };
    ScopedEnv home("HOME", "/home/kid");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedData.string());
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before. HOME stays fixed for the whole loop.
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv cache("XDG_CACHE_HOME", c.cache);
        const Files::Roots roots = Files::desktopFolders("kidsapp");
        EXPECT_EQ(roots.data, c.expectedData);
        EXPECT_EQ(roots.cache, c.expectedCache);
    }
}

}  // namespace
}  // namespace engine
