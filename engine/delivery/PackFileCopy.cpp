/*
 * Copies one file to another through a raw descriptor while hashing what it writes. The calls go
 * open(), step() until done(), then finish(), and only after finish() does sha256Hex() hold the
 * sum. The descriptor fd_ carries the state: it is -1 before open() and after finish(), and step()
 * then copies nothing. A failing call returns its error and leaves the partial target on disk.
 */
#include "engine/delivery/PackFileCopy.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// Owns the OpenSSL context. The allocation can give null, which open() checks; freeing null is
// harmless.
struct PackFileCopy::Digest {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Digest() { EVP_MD_CTX_free(ctx); }
};

namespace {

Error ioError(const std::string& what, const std::filesystem::path& path, int err) {
    return Error{what + " " + path.string() + ": " + std::strerror(err)};
}

}  // namespace

PackFileCopy::PackFileCopy() = default;

PackFileCopy::~PackFileCopy() {
    if (fd_ >= 0) ::close(fd_);
}

Status PackFileCopy::open(const std::filesystem::path& from, const std::filesystem::path& to) {
    to_ = to;
    in_.open(from, std::ios::binary);
    if (!in_) return ioError("cannot open", from, errno);
    fd_ = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return ioError("cannot create", to, errno);
    digest_ = std::make_unique<Digest>();
    if (!digest_->ctx || EVP_DigestInit_ex(digest_->ctx, EVP_sha256(), nullptr) != 1)
        return Error{"SHA-256 is not available"};
    return {};
}

Result<std::uint64_t> PackFileCopy::step(std::uint64_t maxBytes,
                                         const std::function<void(std::string&)>& alter) {
    // Zero bytes is not an error here, so a loop has to test done() and not the count.
    if (fd_ < 0 || done_) return std::uint64_t{0};
    std::string bytes(static_cast<std::size_t>(maxBytes), '\0');
    in_.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in_.bad()) return ioError("cannot read", to_, errno);
    bytes.resize(static_cast<std::size_t>(in_.gcount()));
    // Only a read that comes up short sets eof: 8 bytes taken with maxBytes 4 go as 4, 4 and 0,
    // and done() turns true on the third step.
    if (in_.eof()) done_ = true;
    // The change may alter the length too, since the write, the digest and size_ all use the
    // string as it is afterwards.
    if (alter && !bytes.empty()) alter(bytes);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return ioError("cannot write", to_, errno);
        written += static_cast<std::size_t>(n);
    }
    if (EVP_DigestUpdate(digest_->ctx, bytes.data(), bytes.size()) != 1)
        return Error{"SHA-256 failed on " + to_.string()};
    // Starts the write-back now without waiting, so that the flush at the end is short.
    if (!bytes.empty()) {
        ::sync_file_range(fd_, static_cast<off_t>(size_), static_cast<off_t>(bytes.size()),
                          SYNC_FILE_RANGE_WRITE);
    }
    // Advanced only now, because the write-back above needs the old size_ as the offset of this
    // piece.
    size_ += bytes.size();
    return static_cast<std::uint64_t>(bytes.size());
}

Status PackFileCopy::finish() {
    if (fd_ < 0) return Error{"not open: " + to_.string()};
    // Cleared before the close, so that the destructor cannot close the same number again, even
    // when this close fails.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return ioError("cannot close", to_, errno);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_DigestFinal_ex(digest_->ctx, md, &length) != 1)
        return Error{"SHA-256 failed on " + to_.string()};
    static constexpr char kDigits[] = "0123456789abcdef";
    sha256_.clear();
    for (unsigned i = 0; i < length; ++i) {
        sha256_ += kDigits[md[i] >> 4];
        sha256_ += kDigits[md[i] & 0xf];
    }
    return {};
}

}  // namespace engine
