#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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

// The app's two folders: data (kept) and cache (may be cleared). Every name is relative to a
// folder and can never leave it. Every replace is atomic: a reader sees the old file or the new
// one, never a part. Every failure is logged once and returned.
class Files {
  public:
    struct Roots {
        std::filesystem::path data;
        std::filesystem::path cache;
    };

    Files(std::filesystem::path dataRoot, std::filesystem::path cacheRoot);
    explicit Files(const Roots& roots) : Files(roots.data, roots.cache) {}

    // XDG_DATA_HOME/appName and XDG_CACHE_HOME/appName, falling back to ~/.local/share and
    // ~/.cache when the variables are unset, empty or not absolute.
    static Roots desktopFolders(std::string_view appName);

    const std::filesystem::path& root(Folder folder) const;

    Result<std::string> read(Folder folder, std::string_view rel) const;
    // Atomic replace: temporary file in the same folder, flushed, renamed over the target, and
    // the folder flushed. On failure the old file is untouched and no temporary file remains.
    Status write(Folder folder, std::string_view rel, std::string_view bytes);
    // Atomic rename; replaces `to` when it exists.
    Status move(Folder folder, std::string_view from, std::string_view to);
    // Removing a file that is not there succeeds: the file is gone either way.
    Status remove(Folder folder, std::string_view rel);
    bool exists(Folder folder, std::string_view rel) const;
    // For the few callers that must hand a path to the platform; empty when the name is refused.
    std::filesystem::path absolute(Folder folder, std::string_view rel) const;

    void setFaultForTests(Fault fault, std::size_t bytes = 0) {
        fault_ = fault;
        faultBytes_ = bytes;
    }

  private:
    Result<std::filesystem::path> checkedPath(Folder folder, std::string_view rel,
                                              std::string_view action) const;
    Status writeTemp(const std::filesystem::path& temp, std::string_view bytes) const;

    std::filesystem::path dataRoot_;
    std::filesystem::path cacheRoot_;
    Fault fault_ = Fault::None;
    std::size_t faultBytes_ = 0;
    unsigned tempCounter_ = 0;
};

}  // namespace engine
