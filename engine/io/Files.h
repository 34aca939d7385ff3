#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

enum class Folder { Data, Cache };

// What the next file operations are told to fail at, so that tests can break a write midway.
enum class Fault {
    None,
    FailRead,    // reading a file fails
    FailWrite,   // writing the temporary file fails before any byte lands
    DiskFull,    // writing the temporary file fails once `bytes` bytes have been written
    FailFsync,   // flushing the temporary file to disk fails
    FailRename,  // the rename over the target (write and move) fails
    FailRemove,  // removing a file fails
};

// How a checked read ended. Only `Unreadable` may hide a good file: the system refused or failed
// the read. A file that is there but is no regular file, or is larger than the reader allows,
// can never be used as it is.
enum class ReadFailure { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileRead {
    ReadFailure failure = ReadFailure::None;
    std::string bytes;    // the whole file when failure is None
    std::string message;  // what failed, as logged (empty when None or Missing)
    bool ok() const { return failure == ReadFailure::None; }
};

// The app's two folders: data (kept) and cache (may be cleared). Every name is relative to a
// folder and can never leave it. Every replace is atomic: a reader sees the old file or the new
// one, never a part. Every failure is logged once and returned. Only regular files are read: a
// pipe or device in place of a file is refused without waiting on it.
//
// A failure names the file by `logName` when the caller gives one (a file named after a child
// keeps the child's name out of the log), else by its name with control characters escaped.
class Files {
  public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    struct Roots {
        std::filesystem::path data;
        std::filesystem::path cache;
    };

    // Removes the temporary files that a run killed midway through a replace left behind.
    Files(std::filesystem::path dataRoot, std::filesystem::path cacheRoot);
    explicit Files(const Roots& roots) : Files(roots.data, roots.cache) {}

    // XDG_DATA_HOME/appName and XDG_CACHE_HOME/appName, falling back to ~/.local/share and
    // ~/.cache when the variables are unset, empty or not absolute.
    static Roots desktopFolders(std::string_view appName);

    const std::filesystem::path& root(Folder folder) const;

    // A missing file is an error here (logged); readChecked tells it apart.
    Result<std::string> read(Folder folder, std::string_view rel,
                             std::string_view logName = {}) const;
    // Reads a file of at most `maxBytes` bytes. Every failure but Missing is logged.
    FileRead readChecked(Folder folder, std::string_view rel, std::size_t maxBytes = kNoLimit,
                         std::string_view logName = {}) const;
    // Atomic replace: temporary file (unique name) in the same folder, flushed, renamed over the
    // target, and the folder flushed. On failure the old file is untouched and no temporary file
    // remains.
    Status write(Folder folder, std::string_view rel, std::string_view bytes,
                 std::string_view logName = {});
    // Atomic rename; replaces `to` when it exists.
    Status move(Folder folder, std::string_view from, std::string_view to,
                std::string_view logName = {});
    // Moves a file that cannot be used out of the way, to "<rel><suffix>", else
    // "<rel><suffix>.1", "<rel><suffix>.2", …: never over an earlier copy. Returns the new name;
    // on failure the file stays where it was.
    Result<std::string> setAside(Folder folder, std::string_view rel, std::string_view suffix,
                                 std::string_view logName = {});
    // Removing a file that is not there succeeds: the file is gone either way.
    Status remove(Folder folder, std::string_view rel, std::string_view logName = {});
    bool exists(Folder folder, std::string_view rel) const;
    // The names of the regular files directly in the folder, sorted; empty when it has none.
    std::vector<std::string> fileNames(Folder folder) const;
    // For the few callers that must hand a path to the platform; empty when the name is refused.
    std::filesystem::path absolute(Folder folder, std::string_view rel) const;

    // The fault hits every file, or only the file named `onlyFile` when one is given.
    void setFaultForTests(Fault fault, std::size_t bytes = 0, std::string onlyFile = {}) {
        fault_ = fault;
        faultBytes_ = bytes;
        faultFile_ = std::move(onlyFile);
    }

    // Whether a file name is one that write() gives its temporary files.
    static bool isTemporaryName(std::string_view fileName);

  private:
    Result<std::filesystem::path> checkedPath(Folder folder, std::string_view rel,
                                              std::string_view action,
                                              std::string_view logName) const;
    bool faulted(Fault fault, std::string_view rel) const;
    Status writeTemp(int fd, std::string_view rel, std::string_view bytes) const;
    void removeStaleTemporaries();

    std::filesystem::path dataRoot_;
    std::filesystem::path cacheRoot_;
    Fault fault_ = Fault::None;
    std::size_t faultBytes_ = 0;
    std::string faultFile_;
    std::mt19937_64 tempNames_{std::random_device{}()};
};

}  // namespace engine
