/*
 * Keeps an app's files under two root folders and replaces them so that a reader never meets a
 * half-written one. The public calls that take a name first pass it through checkedPath, which
 * turns it into a path below the chosen root or refuses it. Writing goes through a temporary file,
 * a flush, a rename and a flush of the folder, in that order; the constructor clears temporaries
 * that an interrupted run left. Failures come back as values with a message already logged. A
 * fault set for tests is consulted just before the system call it stands for.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>  // renameat2
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/LogSafe.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string_view label(Folder folder) {
    return folder == Folder::Data ? "data" : "cache";
}

std::string describe(int err) {
    return std::generic_category().message(err);
}

// "data/NAME" as a failure names it: the caller's name for the file, else its own, escaped.
std::string where(Folder folder, std::string_view rel, std::string_view logName) {
    return std::string(label(folder)) + "/" +
           (logName.empty() ? logSafe(rel) : std::string(logName));
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomLength = 6;
constexpr char kTempAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// False for an empty string, so that a name with nothing after its mark or dash does not pass as a
// temporary one. The cast matters because the ctype tests are undefined for negative char values.
bool allOf(std::string_view s, int (*test)(int)) {
    for (char c : s) {
        if (!test(static_cast<unsigned char>(c))) return false;
    }
    return !s.empty();
}

// Logs and builds the error in one step. A caller that gets an error from a helper using this
// passes it on as it is, so that one failure makes one log line.
Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

// Flushes a folder's entries (a rename or a new file) to disk. Some file systems cannot flush
// a folder and answer EINVAL; there the rename is as durable as that system makes it.
int syncFolder(const fs::path& folder) {
    // Returns 0 or an errno value. A rename changes the folder and not the file, so flushing the
    // file alone does not make its new name durable.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    ::close(fd);
    return err;
}

fs::path envFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // A relative value is ignored, since it would make the folder depend on the directory the
    // program was started from.
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folders land below the system's temporary directory.
    fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
    return base / fallbackUnderHome;
}

}  // namespace

Files::Files(fs::path dataRoot, fs::path cacheRoot)
    : dataRoot_(std::move(dataRoot)), cacheRoot_(std::move(cacheRoot)) {
    // Runs in the constructor, before this object can have a temporary file of its own that the
    // sweep might delete.
    removeStaleTemporaries();
}

// ".<target>.tmp-XXXXXX" (six letters or digits), and the ".<target>.tmp<pid>-<n>" of earlier
// builds.
bool Files::isTemporaryName(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return false;
    // The shortest name to pass has 13 characters: a dot, one character of target name, the five
    // of the mark and six random ones, as in ".a.tmp-Ab12Cd".
    if (name.size() > kTempMark.size() + kTempRandomLength + 1) {
        const std::string_view tail = name.substr(name.size() - kTempRandomLength);
        const std::string_view mark =
            name.substr(name.size() - kTempRandomLength - kTempMark.size(), kTempMark.size());
        if (mark == kTempMark && allOf(tail, ::isalnum)) return true;
    }
    // The other form: in ".a.tmp123-4" the last ".tmp" starts at 2, leaving "123-4", digits on
    // both sides of the dash. A mark at position 0 has no target name before it and is refused.
    const auto tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return false;
    const std::string_view rest = name.substr(tmp + 4);
    const auto dash = rest.find('-');
    return dash != std::string_view::npos && allOf(rest.substr(0, dash), ::isdigit) &&
           allOf(rest.substr(dash + 1), ::isdigit);
}

// A run killed between creating a temporary file and its rename leaves the file behind; nothing
// else can finish or use it.
void Files::removeStaleTemporaries() {
    int removed = 0;
    for (const fs::path& root : {dataRoot_, cacheRoot_}) {
        // A root that does not exist yet sets `ec`, so the loop is skipped and nothing is
        // reported. The separate `statEc` keeps a failed look at one entry from ending the whole
        // walk.
        std::error_code ec;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code statEc;
            // is_regular_file follows links, so the second test is needed to leave a symbolic link
            // alone even when it points to a regular file.
            if (!it->is_regular_file(statEc) || it->is_symlink(statEc)) continue;
            if (!isTemporaryName(it->path().filename().string())) continue;
            if (::unlink(it->path().c_str()) == 0) ++removed;
        }
    }
    if (removed > 0) {
        Log::info("Files: removed " + std::to_string(removed) +
                  " temporary file(s) left by an earlier run");
    }
}

bool Files::faulted(Fault fault, std::string_view rel) const {
    // The name is compared as the caller wrote it: a fault set for "a/b" does not hit "a//b",
    // though both lead to the same file.
    return fault_ == fault && (faultFile_.empty() || faultFile_ == rel);
}

Files::Roots Files::desktopFolders(std::string_view appName) {
    return Roots{envFolder("XDG_DATA_HOME", ".local/share") / appName,
                 envFolder("XDG_CACHE_HOME", ".cache") / appName};
}

const fs::path& Files::root(Folder folder) const {
    return folder == Folder::Data ? dataRoot_ : cacheRoot_;
}

// A name is a relative path whose parts stay inside the folder: no root, no "..", no NUL, and
// at least one real part, so that no name can reach outside the folder or mean the folder itself.
Result<fs::path> Files::checkedPath(Folder folder, std::string_view rel, std::string_view action,
                                    std::string_view logName) const {
    // Refusals are logged here, so callers hand the error on without logging it again.
    auto refuse = [&](std::string_view why) {
        const std::string name = logName.empty() ? logSafe(rel) : std::string(logName);
        return logged("Files: refused to " + std::string(action) + " \"" + name + "\" in the " +
                      std::string(label(folder)) + " folder: " + std::string(why));
    };
    if (rel.empty()) return refuse("empty name");
    // The system calls take C strings and would stop at the NUL, acting on a shorter name than the
    // one checked.
    if (rel.find('\0') != std::string_view::npos) return refuse("name contains a NUL byte");
    if (rel.front() == '/') return refuse("absolute path");
    fs::path result = root(folder);
    bool anyPart = false;
    std::size_t start = 0;
    // Walks the parts between slashes and appends the real ones, so "a/./b//c" becomes a/b/c below
    // the root. The `<=` lets a trailing slash end in one empty part, which is skipped.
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
    // Names such as "." or "./" get this far without adding a part and would otherwise mean the
    // root folder itself.
    if (!anyPart) return refuse("empty name");
    return result;
}

Result<std::string> Files::read(Folder folder, std::string_view rel,
                                std::string_view logName) const {
    FileRead read = readChecked(folder, rel, kNoLimit, logName);
    // readChecked leaves a missing file unlogged, so it is logged here. Other failures were logged
    // there and are just wrapped.
    if (read.failure == ReadFailure::Missing) {
        return logged("Files: cannot read " + where(folder, rel, logName) + ": " +
                      describe(ENOENT));
    }
    if (!read.ok()) return Error{std::move(read.message)};
    return std::move(read.bytes);
}

FileRead Files::readChecked(Folder folder, std::string_view rel, std::size_t maxBytes,
                            std::string_view logName) const {
    FileRead out;
    // Ends a read with a logged failure and drops bytes gathered so far, so that a caller never
    // sees part of a file. It moves `out` away, so its result must be returned at once.
    auto fail = [&](ReadFailure failure, std::string why) {
        out.failure = failure;
        out.message = "Files: cannot read " + where(folder, rel, logName) + ": " + why;
        Log::error(out.message);
        out.bytes.clear();
        return std::move(out);
    };
    auto path = checkedPath(folder, rel, "read", logName);
    // checkedPath has logged the refusal already; going through `fail` would log it twice.
    if (!path) {
        out.failure = ReadFailure::Unreadable;
        out.message = path.error().message;
        return out;
    }
    if (faulted(Fault::FailRead, rel)) return fail(ReadFailure::Unreadable, describe(EIO));
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // errno is saved before other calls, which may overwrite it; the same holds for the copies
        // taken before the closes below.
        const int err = errno;
        if (err == ENOENT) {
            out.failure = ReadFailure::Missing;
            return out;
        }
        return fail(ReadFailure::Unreadable, describe(err));
    }
    struct stat info {};
    // Examines the opened descriptor and not the path, so the type and size belong to the very
    // file that is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(ReadFailure::Unreadable, describe(err));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ReadFailure::NotRegular, "not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, tooLarge);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Reading goes on to the end of the file, not to the size fstat gave, since the file may
        // change length in between.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(ReadFailure::Unreadable, describe(err));
        }
        out.bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each chunk, so a growing file can exceed the limit by at most one buffer
        // before the read is given up.
        if (out.bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return fail(ReadFailure::TooLarge, tooLarge);
        }
    }
    ::close(fd);
    return out;
}

// Writes and flushes the temporary file and closes it; returns what failed, without the file's
// name.
Status Files::writeTemp(int fd, std::string_view rel, std::string_view bytes) const {
    // Owns the closing of `fd` on the failure paths. `err` is passed by value, so errno is read
    // before close can change it.
    auto failWith = [fd](std::string what, int err) {
        ::close(fd);
        return Error{what + ": " + describe(err)};
    };
    if (faulted(Fault::FailWrite, rel)) return failWith("write failed", EIO);
    const bool diskFull = faulted(Fault::DiskFull, rel);
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (diskFull) {
            if (written >= faultBytes_) return failWith("write failed", ENOSPC);
            // Cuts the chunk so that exactly `faultBytes_` bytes land before the failure: with a
            // limit of 10 and 25 bytes to write, 10 are written and the next round reports ENOSPC.
            // Content that fits within the limit is written without a fault.
            chunk = std::min(chunk, faultBytes_ - written);
        }
        const ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("write failed", errno);
        }
        // write may accept fewer bytes than asked, so the loop continues from the count actually
        // taken.
        written += static_cast<std::size_t>(n);
    }
    if (faulted(Fault::FailFsync, rel)) return failWith("flush to disk failed", EIO);
    // Has to come before the caller's rename. Otherwise a power cut could leave the target's name
    // on content that never reached the disk.
    if (::fsync(fd) != 0) return failWith("flush to disk failed", errno);
    // Close can report a late write error, so its result counts too. The descriptor is not closed
    // a second time after a failure.
    if (::close(fd) != 0) return Error{"close failed: " + describe(errno)};
    return {};
}

Status Files::write(Folder folder, std::string_view rel, std::string_view bytes,
                    std::string_view logName) {
    auto path = checkedPath(folder, rel, "write", logName);
    if (!path) return path.error();
    const std::string place = where(folder, rel, logName);
    const fs::path parent = path->parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec)
        return logged("Files: cannot write " + place + ": cannot create folder: " + ec.message());

    // The temporary file lies beside the target so that the rename never crosses file systems.
    // Its name is random and created exclusively (as mkstemp does), so that no other writer, nor
    // a file left by an earlier run, is ever written into.
    fs::path temp;
    int fd = -1;
    int openErr = EEXIST;
    // Only a name that is already taken leads to another try; a different error, such as a missing
    // permission, ends the loop at once. `openErr` starts as EEXIST to let the first round in.
    for (int attempt = 0; attempt < 100 && fd < 0 && openErr == EEXIST; ++attempt) {
        std::string random(kTempRandomLength, ' ');
        // Both bounds are inclusive, and sizeof counts the closing NUL: 62 characters make 63, so
        // the highest index is 61.
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kTempAlphabet - 2);
        for (char& c : random) c = kTempAlphabet[pick(tempNames_)];
        temp = parent / ("." + path->filename().string() + std::string(kTempMark) + random);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        openErr = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        return logged("Files: cannot write " + place +
                      ": cannot create temporary file: " + describe(openErr));
    }
    // writeTemp has closed `fd` whether it succeeded or not, so only the file itself is left to
    // delete.
    if (Status wrote = writeTemp(fd, rel, bytes); !wrote) {
        ::unlink(temp.c_str());
        return logged("Files: cannot write " + place + ": " + wrote.error().message);
    }
    const int renameErr = faulted(Fault::FailRename, rel)
                              ? EIO
                              : (::rename(temp.c_str(), path->c_str()) == 0 ? 0 : errno);
    if (renameErr != 0) {
        ::unlink(temp.c_str());
        return logged("Files: cannot write " + place + ": rename failed: " + describe(renameErr));
    }
    // The new content is in place; a failure here means it may not survive a power cut.
    if (const int err = syncFolder(parent); err != 0) {
        // The one failure after which the target already holds the new bytes, so an error from
        // write does not by itself prove that the old content is still there.
        return logged("Files: wrote " + place + " but cannot flush its folder: " + describe(err));
    }
    return {};
}

Status Files::move(Folder folder, std::string_view from, std::string_view to,
                   std::string_view logName) {
    auto source = checkedPath(folder, from, "move", logName);
    if (!source) return source.error();
    // Both names are checked before anything is created or renamed, so a refused target leaves the
    // source as it was.
    auto target = checkedPath(folder, to, "move", logName);
    if (!target) return target.error();
    const std::string place = logName.empty()
                                  ? where(folder, from, {}) + " to " + where(folder, to, {})
                                  : where(folder, {}, logName);
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec)
        return logged("Files: cannot move " + place + ": cannot create folder: " + ec.message());
    // A test fault is matched against the old name, not the new one.
    const int renameErr = faulted(Fault::FailRename, from)
                              ? EIO
                              : (::rename(source->c_str(), target->c_str()) == 0 ? 0 : errno);
    if (renameErr != 0) return logged("Files: cannot move " + place + ": " + describe(renameErr));
    int err = syncFolder(target->parent_path());
    // A move between folders changes two of them. The target is flushed first, so the new entry is
    // on disk before the removal of the old one is forced there.
    if (err == 0 && source->parent_path() != target->parent_path()) {
        err = syncFolder(source->parent_path());
    }
    if (err != 0) {
        return logged("Files: moved " + place + " but cannot flush its folder: " + describe(err));
    }
    return {};
}

Result<std::string> Files::setAside(Folder folder, std::string_view rel, std::string_view suffix,
                                    std::string_view logName) {
    auto source = checkedPath(folder, rel, "set aside", logName);
    if (!source) return source.error();
    const std::string place = where(folder, rel, logName);
    if (faulted(Fault::FailRename, rel)) {
        return logged("Files: cannot set aside " + place + ": " + describe(EIO));
    }
    constexpr int kMaxCopies = 1000;
    for (int n = 0; n < kMaxCopies; ++n) {
        // With "a.json" and ".bad" the names tried are "a.json.bad", "a.json.bad.1" and so on up
        // to "a.json.bad.999", which makes 1000 in all.
        std::string name = std::string(rel) + std::string(suffix);
        if (n > 0) name += "." + std::to_string(n);
        // The joined name is checked afresh, because the suffix comes from the caller and could
        // itself contain a slash or "..".
        auto target = checkedPath(folder, name, "set aside", logName);
        if (!target) return target.error();
        // RENAME_NOREPLACE refuses an existing target in the same step as the rename; a file
        // system without it gets the check and the rename as two steps.
        int err =
            ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0
                ? 0
                : errno;
        if (err == EINVAL || err == ENOSYS) {
            std::error_code ec;
            // symlink_status does not follow links, so a link whose target is gone still counts as
            // a taken name and is not replaced.
            if (fs::exists(fs::symlink_status(*target, ec))) {
                err = EEXIST;
            } else {
                err = ::rename(source->c_str(), target->c_str()) == 0 ? 0 : errno;
            }
        }
        // Only a taken name moves on to the next number. Other errors, a missing source among
        // them, end the search.
        if (err == EEXIST) continue;
        if (err != 0) return logged("Files: cannot set aside " + place + ": " + describe(err));
        syncFolder(source->parent_path());
        return name;
    }
    return logged("Files: cannot set aside " + place + ": " + std::to_string(kMaxCopies) +
                  " earlier copies are kept already");
}

Status Files::remove(Folder folder, std::string_view rel, std::string_view logName) {
    auto path = checkedPath(folder, rel, "remove", logName);
    if (!path) return path.error();
    const std::string place = where(folder, rel, logName);
    if (faulted(Fault::FailRemove, rel))
        return logged("Files: cannot remove " + place + ": " + describe(EIO));
    std::error_code ec;
    // A file that is not there leaves `ec` clear, which is what makes a repeated removal succeed.
    fs::remove(*path, ec);
    if (ec) return logged("Files: cannot remove " + place + ": " + ec.message());
    return {};
}

bool Files::exists(Folder folder, std::string_view rel) const {
    auto path = checkedPath(folder, rel, "look for", {});
    // A refused name answers false but still leaves a log line. False also covers a path that
    // could not be examined, and true does not promise a regular file, since a folder exists as
    // well.
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

std::vector<std::string> Files::fileNames(Folder folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A root that is missing or cannot be opened sets `ec` and gives an empty list. An error
    // midway ends the walk and keeps the names found until then.
    for (fs::directory_iterator it(root(folder), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code statEc;
        if (it->is_regular_file(statEc)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified, so sorting gives callers the same sequence on each run.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path Files::absolute(Folder folder, std::string_view rel) const {
    auto path = checkedPath(folder, rel, "locate", {});
    if (!path) return {};
    std::error_code ec;
    fs::path full = fs::absolute(*path, ec);
    // When the current directory cannot be determined, the path below the root is returned as it
    // stands, so an empty result means only a refused name.
    return ec ? *path : full;
}

}  // namespace engine
