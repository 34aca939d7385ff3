#pragma once

#include <cstddef>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::packfiles {

// File steps shared by the pack delivery and the bundle cache. None of them logs; callers log
// once with what the step was for.

// Refuses a file larger than `maxBytes`, reading at most one buffer past it.
Result<std::string> read(const std::filesystem::path& path,
                         std::size_t maxBytes = static_cast<std::size_t>(-1));
// Writes the file without flushing it (the caller flushes it later).
Status writeFile(const std::filesystem::path& path, std::string_view bytes);
// Writes and flushes the file to disk before returning, so that a folder renamed into place
// afterwards never holds a file that a power cut could leave empty.
Status writeSynced(const std::filesystem::path& path, std::string_view bytes);
// Flushes a folder's entries (after a rename into it).
void syncFolder(const std::filesystem::path& folder);
// Flushes a file or a folder to disk on a helper thread, so that the frame that asks does not
// wait for the disk; the caller takes the result a few frames later (get() waits if needed).
// Several paths share one helper thread; the first failure is the result.
std::future<Status> syncInBackground(std::vector<std::filesystem::path> paths);

// 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
Result<std::string> sha256HexOfFile(const std::filesystem::path& path);

}  // namespace engine::packfiles
