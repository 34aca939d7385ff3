/*
 * Reads, writes, flushes and hashes whole files for callers that deal in paths and byte strings.
 * Both write functions go through writeAll, which hands back an open descriptor, and differ only
 * in whether they flush before closing. Both hash functions share one OpenSSL context wrapper and
 * one hexadecimal form, so a sum over bytes in memory compares directly with a sum over a file. No
 * state is kept between calls.
 */
#include "engine/delivery/PackFiles.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine::packfiles {

namespace {

Error ioError(const std::string& what, const std::filesystem::path& path, int err) {
    return Error{what + " " + path.string() + ": " + std::strerror(err)};
}

std::string hex(const unsigned char* data, unsigned size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned i = 0; i < size; ++i) {
        // High half first, so the byte 0xA5 becomes "a5".
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 0xf];
    }
    return out;
}

struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

// Gives null both when the allocation and when the initialisation fails, so callers need a single
// test.
Digest newSha256() {
    Digest ctx(EVP_MD_CTX_new());
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) ctx.reset();
    return ctx;
}

// Empty text means failure, which cannot be mistaken for a digest.
std::string finish(EVP_MD_CTX* ctx) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_DigestFinal_ex(ctx, md, &size) != 1) return {};
    return hex(md, size);
}

}  // namespace

Result<std::string> read(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioError("cannot open", path, errno);
    // The default limit is the largest size_t, which no string can exceed, so the file is read
    // without the size check.
    if (maxBytes == static_cast<std::size_t>(-1)) {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return ioError("cannot read", path, errno);
        return bytes;
    }
    std::string bytes;
    std::array<char, 64 * 1024> buffer;
    // With `<=` the loop goes on at exactly the limit to learn whether more follows. At a limit of
    // 65536, a file of 65536 bytes gets a second read of 0 bytes and passes; one of 65537 gets 1
    // more byte and is refused.
    while (in && bytes.size() <= maxBytes) {
        in.read(buffer.data(), buffer.size());
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return ioError("cannot read", path, errno);
    if (bytes.size() > maxBytes) {
        return Error{"refused " + path.string() + ": larger than " + std::to_string(maxBytes) +
                     " bytes"};
    }
    return bytes;
}

namespace {

// Writes the whole file and leaves it open; -1 on failure (the status says why).
int writeAll(const std::filesystem::path& path, std::string_view bytes, Status& status) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        status = ioError("cannot create", path, errno);
        return -1;
    }
    std::size_t done = 0;
    // write() may take only part of the bytes or be interrupted by a signal, so it is repeated
    // from `done` on.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before the close, which could overwrite errno.
            status = ioError("cannot write", path, errno);
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

}  // namespace

Status writeFile(const std::filesystem::path& path, std::string_view bytes) {
    Status status;
    const int fd = writeAll(path, bytes, status);
    if (fd < 0) return status;
    // The descriptor is gone either way, but close() can still report a write error that came
    // late.
    if (::close(fd) != 0) return ioError("cannot close", path, errno);
    return {};
}

Status writeSynced(const std::filesystem::path& path, std::string_view bytes) {
    Status status;
    const int fd = writeAll(path, bytes, status);
    if (fd < 0) return status;
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return ioError("cannot flush", path, err);
    }
    if (::close(fd) != 0) return ioError("cannot close", path, errno);
    return {};
}

// Best effort: a folder that cannot be opened or flushed is passed over silently, so callers must
// not take the return as proof.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::future<Status> syncInBackground(std::vector<std::filesystem::path> paths) {
    // launch::async makes the work run on another thread and not inside get(). The lambda owns the
    // paths, so the caller's list may go away. Destroying the future waits for the task, so one
    // that is dropped at once blocks its caller.
    return std::async(std::launch::async, [paths = std::move(paths)]() -> Status {
        for (const std::filesystem::path& path : paths) {
            // Reading rights are enough for fsync, which flushes the file's data whichever
            // descriptor wrote it, and a folder cannot be opened for writing.
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            // The first failure ends the loop, so the paths after it are left unflushed.
            if (fd < 0) return ioError("cannot open", path, errno);
            if (::fsync(fd) != 0) {
                const int err = errno;
                ::close(fd);
                return ioError("cannot flush", path, err);
            }
            ::close(fd);
        }
        return Status{};
    });
}

// Reports failure as empty text, where sha256HexOfFile returns an Error.
std::string sha256Hex(std::string_view bytes) {
    Digest ctx = newSha256();
    if (!ctx || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) return {};
    return finish(ctx.get());
}

Result<std::string> sha256HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioError("cannot open", path, errno);
    Digest ctx = newSha256();
    if (!ctx) return Error{"SHA-256 is not available"};
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and puts the stream in a failed state, yet its
        // gcount() bytes belong to the file and are hashed before the loop tests the stream.
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(),
                                                static_cast<std::size_t>(in.gcount())) != 1) {
            return Error{"SHA-256 failed on " + path.string()};
        }
    }
    if (in.bad()) return ioError("cannot read", path, errno);
    std::string digest = finish(ctx.get());
    if (digest.empty()) return Error{"SHA-256 failed on " + path.string()};
    return digest;
}

}  // namespace engine::packfiles
