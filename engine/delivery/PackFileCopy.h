#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Copies one file of a received pack into the install folder a piece at a time, so that the
// install of a large file spreads over frames: each step reads, writes and hashes at most the
// bytes it is given, and starts their write-back to disk at once. The SHA-256 is taken over the
// bytes written. Flushing the file to disk is left to the caller (packfiles::syncInBackground).
class PackFileCopy {
  public:
    PackFileCopy();
    ~PackFileCopy();
    PackFileCopy(const PackFileCopy&) = delete;
    PackFileCopy& operator=(const PackFileCopy&) = delete;

    Status open(const std::filesystem::path& from, const std::filesystem::path& to);
    // Copies up to `maxBytes`; `alter` may change the bytes before they are written (tests'
    // damaged downloads). Returns the bytes copied; done() once the source is through.
    Result<std::uint64_t> step(std::uint64_t maxBytes,
                               const std::function<void(std::string&)>& alter = {});
    bool done() const { return done_; }
    // Closes the file and completes its SHA-256.
    Status finish();

    std::uint64_t size() const { return size_; }
    std::string sha256Hex() const { return sha256_; }

  private:
    struct Digest;

    std::filesystem::path to_;
    std::ifstream in_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool done_ = false;
    std::unique_ptr<Digest> digest_;
    std::string sha256_;
};

}  // namespace engine
