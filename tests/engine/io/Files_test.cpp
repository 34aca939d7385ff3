#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class FilesTest : public ::testing::Test {
  protected:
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
    EXPECT_EQ(namesIn(temp.path() / "data/Profiles"), std::set<std::string>{"child1.xml"});
}

TEST_F(FilesTest, WriteKeepsBinaryBytesExactly) {
    const std::string bytes("\0\x01\xff\r\n end", 9);
    ASSERT_TRUE(files.write(Folder::Cache, "blob.bin", bytes));
    EXPECT_EQ(files.read(Folder::Cache, "blob.bin").value(), bytes);
}

struct FaultCase {
    const char* name;
    Fault fault;
    std::size_t bytes;
    const char* reason;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FilesFaultTest : public FilesTest, public ::testing::WithParamInterface<FaultCase> {};

// A replace that breaks at any step must leave the old file whole, leave no temporary file
// behind and say what failed.
TEST_P(FilesFaultTest, FailedReplaceKeepsOldFileAndLeavesNoTemporary) {
    const std::string oldContent = "<prefs><int key=\"launches\" value=\"3\" /></prefs>";
    ASSERT_TRUE(files.write(Folder::Data, "prefs.xml", oldContent));
    files.setFaultForTests(GetParam().fault, GetParam().bytes);

    LogCapture log;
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
    const std::string names[] = {
        "",  "/etc/passwd", "..", "../escaped.txt",      "a/../../escaped.txt", "a/..",
        ".", "./",          "//", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        LogCapture log;
        Status wrote = files.write(Folder::Data, name, "x");
        ASSERT_FALSE(wrote);
        EXPECT_NE(wrote.error().message.find("refused"), std::string::npos);
        EXPECT_EQ(log.errorCount(), 1);
        EXPECT_FALSE(files.read(Folder::Data, name));
        EXPECT_FALSE(files.remove(Folder::Data, name));
        EXPECT_FALSE(files.move(Folder::Data, "keep.txt", name));
        EXPECT_FALSE(files.move(Folder::Data, name, "moved.txt"));
        EXPECT_FALSE(files.exists(Folder::Data, name));
        EXPECT_TRUE(files.absolute(Folder::Data, name).empty());
    }
    EXPECT_EQ(files.read(Folder::Data, "keep.txt").value(), "kept");
    EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"data"}));
    EXPECT_EQ(namesIn(temp.path() / "data"), std::set<std::string>{"keep.txt"});
}

TEST_F(FilesTest, MoveReplacesTargetAndCreatesItsFolder) {
    ASSERT_TRUE(files.write(Folder::Data, "new.xml", "new"));
    ASSERT_TRUE(files.write(Folder::Data, "Backup/old.xml", "old"));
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

    files.setFaultForTests(Fault::FailRename);
    EXPECT_FALSE(files.move(Folder::Data, "a.txt", "b.txt"));
    files.setFaultForTests(Fault::FailRead);
    EXPECT_FALSE(files.read(Folder::Data, "a.txt"));
    files.setFaultForTests(Fault::FailRemove);
    EXPECT_FALSE(files.remove(Folder::Data, "a.txt"));

    EXPECT_EQ(log.errorCount(), 5);
    files.setFaultForTests(Fault::None);
    EXPECT_EQ(files.read(Folder::Data, "a.txt").value(), "a");
}

TEST_F(FilesTest, RemoveDeletesAndAMissingFileIsAlreadyGone) {
    ASSERT_TRUE(files.write(Folder::Cache, "Packs/p1.bin", "p"));
    LogCapture log;
    EXPECT_TRUE(files.remove(Folder::Cache, "Packs/p1.bin"));
    EXPECT_FALSE(files.exists(Folder::Cache, "Packs/p1.bin"));
    EXPECT_TRUE(files.remove(Folder::Cache, "Packs/p1.bin"));
    EXPECT_EQ(log.errorCount(), 0);
}

// Sets an environment variable for the life of the object, restoring the old value after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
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
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv cache("XDG_CACHE_HOME", c.cache);
        const Files::Roots roots = Files::desktopFolders("kidsapp");
        EXPECT_EQ(roots.data, c.expectedData);
        EXPECT_EQ(roots.cache, c.expectedCache);
    }
}

}  // namespace
}  // namespace engine
