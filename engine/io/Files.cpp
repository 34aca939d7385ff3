#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string_view label(Folder folder) {
    return folder == Folder::Data ? "data" : "cache";
}

std::string describe(int err) {
    return std::generic_category().message(err);
}

// A name as it may appear in the log: a NUL byte would cut the line.
std::string printable(std::string_view rel) {
    std::string out;
    for (char c : rel) {
        if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out;
}

Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

// Flushes a folder's entries (a rename or a new file) to disk. Some file systems cannot flush
// a folder and answer EINVAL; there the rename is as durable as that system makes it.
int syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

fs::path envFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    const char* home = std::getenv("HOME");
    fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
    return base / fallbackUnderHome;
}

}  // namespace

Files::Files(fs::path dataRoot, fs::path cacheRoot)
    : dataRoot_(std::move(dataRoot)), cacheRoot_(std::move(cacheRoot)) {}

Files::Roots Files::desktopFolders(std::string_view appName) {
    return Roots{envFolder("XDG_DATA_HOME", ".local/share") / appName,
                 envFolder("XDG_CACHE_HOME", ".cache") / appName};
}

const fs::path& Files::root(Folder folder) const {
    return folder == Folder::Data ? dataRoot_ : cacheRoot_;
}

// A name is a relative path whose parts stay inside the folder: no root, no "..", no NUL, and
// at least one real part, so that no name can reach outside the folder or mean the folder itself.
Result<fs::path> Files::checkedPath(Folder folder, std::string_view rel,
                                    std::string_view action) const {
    auto refuse = [&](std::string_view why) {
        return logged("Files: refused to " + std::string(action) + " \"" + printable(rel) +
                      "\" in the " + std::string(label(folder)) + " folder: " + std::string(why));
    };
    if (rel.empty()) return refuse("empty name");
    if (rel.find('\0') != std::string_view::npos) return refuse("name contains a NUL byte");
    if (rel.front() == '/') return refuse("absolute path");
    fs::path result = root(folder);
    bool anyPart = false;
    std::size_t start = 0;
    while (start <= rel.size()) {
        std::size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        const std::string_view part = rel.substr(start, end - start);
        if (part == "..") return refuse("\"..\" leaves the folder");
        if (!part.empty() && part != ".") {
            result /= part;
            anyPart = true;
        }
        start = end + 1;
    }
    if (!anyPart) return refuse("empty name");
    return result;
}

Result<std::string> Files::read(Folder folder, std::string_view rel) const {
    auto path = checkedPath(folder, rel, "read");
    if (!path) return path.error();
    const std::string where = std::string(label(folder)) + "/" + printable(rel);
    if (fault_ == Fault::FailRead) {
        return logged("Files: cannot read " + where + ": " + describe(EIO));
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return logged("Files: cannot read " + where + ": " + describe(errno));
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return logged("Files: cannot read " + where + ": " + describe(err));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Writes and flushes the temporary file; returns what failed, without the file's name.
Status Files::writeTemp(const fs::path& temp, std::string_view bytes) const {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Error{"cannot create temporary file: " + describe(errno)};
    auto failWith = [fd](std::string what, int err) {
        ::close(fd);
        return Error{what + ": " + describe(err)};
    };
    if (fault_ == Fault::FailWrite) return failWith("write failed", EIO);
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (fault_ == Fault::DiskFull) {
            if (written >= faultBytes_) return failWith("write failed", ENOSPC);
            chunk = std::min(chunk, faultBytes_ - written);
        }
        const ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("write failed", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (fault_ == Fault::FailFsync) return failWith("flush to disk failed", EIO);
    if (::fsync(fd) != 0) return failWith("flush to disk failed", errno);
    if (::close(fd) != 0) return Error{"close failed: " + describe(errno)};
    return {};
}

Status Files::write(Folder folder, std::string_view rel, std::string_view bytes) {
    auto path = checkedPath(folder, rel, "write");
    if (!path) return path.error();
    const std::string where = std::string(label(folder)) + "/" + printable(rel);
    const fs::path parent = path->parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec)
        return logged("Files: cannot write " + where + ": cannot create folder: " + ec.message());

    // The temporary file lies beside the target so that the rename never crosses file systems.
    const fs::path temp =
        parent / ("." + path->filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                  std::to_string(++tempCounter_));
    if (Status wrote = writeTemp(temp, bytes); !wrote) {
        ::unlink(temp.c_str());
        return logged("Files: cannot write " + where + ": " + wrote.error().message);
    }
    const int renameErr = fault_ == Fault::FailRename
                              ? EIO
                              : (::rename(temp.c_str(), path->c_str()) == 0 ? 0 : errno);
    if (renameErr != 0) {
        ::unlink(temp.c_str());
        return logged("Files: cannot write " + where + ": rename failed: " + describe(renameErr));
    }
    // The new content is in place; a failure here means it may not survive a power cut.
    if (const int err = syncFolder(parent); err != 0) {
        return logged("Files: wrote " + where + " but cannot flush its folder: " + describe(err));
    }
    return {};
}

Status Files::move(Folder folder, std::string_view from, std::string_view to) {
    auto source = checkedPath(folder, from, "move");
    if (!source) return source.error();
    auto target = checkedPath(folder, to, "move");
    if (!target) return target.error();
    const std::string where = std::string(label(folder)) + "/" + printable(from) + " to " +
                              std::string(label(folder)) + "/" + printable(to);
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec)
        return logged("Files: cannot move " + where + ": cannot create folder: " + ec.message());
    const int renameErr = fault_ == Fault::FailRename
                              ? EIO
                              : (::rename(source->c_str(), target->c_str()) == 0 ? 0 : errno);
    if (renameErr != 0) return logged("Files: cannot move " + where + ": " + describe(renameErr));
    int err = syncFolder(target->parent_path());
    if (err == 0 && source->parent_path() != target->parent_path()) {
        err = syncFolder(source->parent_path());
    }
    if (err != 0) {
        return logged("Files: moved " + where + " but cannot flush its folder: " + describe(err));
    }
    return {};
}

Status Files::remove(Folder folder, std::string_view rel) {
    auto path = checkedPath(folder, rel, "remove");
    if (!path) return path.error();
    const std::string where = std::string(label(folder)) + "/" + printable(rel);
    if (fault_ == Fault::FailRemove)
        return logged("Files: cannot remove " + where + ": " + describe(EIO));
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) return logged("Files: cannot remove " + where + ": " + ec.message());
    return {};
}

bool Files::exists(Folder folder, std::string_view rel) const {
    auto path = checkedPath(folder, rel, "look for");
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

fs::path Files::absolute(Folder folder, std::string_view rel) const {
    auto path = checkedPath(folder, rel, "locate");
    if (!path) return {};
    std::error_code ec;
    fs::path full = fs::absolute(*path, ec);
    return ec ? *path : full;
}

}  // namespace engine
