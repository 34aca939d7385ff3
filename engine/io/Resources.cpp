/*
 * Turns a relative resource name into a file under one root, reads its bytes on first use and
 * shares them from a cache. A request looks in the cache first, and only a miss resolves the name
 * and reads the file. Callers share ownership with the cache, so the reference count tells
 * releaseUnused() which entries are idle. Joined caches are held weakly and released in the same
 * pass.
 */
#include "engine/io/Resources.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Bytes = const std::string;

const std::type_index kBytesType{typeid(Bytes)};

// Of several files with one stem, the first of these extensions wins.
constexpr std::array<const char*, 4> kPreferredExtensions{".xml", ".txt", ".csv", ".json"};

Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

// The error_code overload does not throw for a file system error; a path that cannot be examined
// counts as no file.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

Result<fs::path> Resources::resolveLogged(const std::string& path, bool logMissing) const {
    auto fail = [&](std::string_view why, bool log) {
        std::string message = "Resources: \"" + path + "\": " + std::string(why);
        return log ? logged(std::move(message)) : Error{std::move(message)};
    };
    // Shipped paths are relative and stay under the root.
    if (path.empty()) return fail("empty path", true);
    if (path.find('\0') != std::string::npos) return fail("path contains a NUL byte", true);
    if (path.front() == '/') return fail("absolute paths are refused", true);
    fs::path folder = root_;
    std::string name;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part == "..") return fail("\"..\" is refused", true);
        if (part.empty() || part == ".") continue;
        // A part joins the folder only once another follows, so the last one stays in name.
        // "a//b/./c" gives folder root/a/b and name "c".
        if (!name.empty()) folder /= name;
        name = part;
    }
    if (name.empty()) return fail("empty path", true);

    // A miss here still goes on to the stem search, since a dot may belong to the stem: "level.1"
    // can match "level.1.xml".
    if (fs::path exact = folder / name; fs::path(name).has_extension() && isFile(exact)) {
        return exact;
    }
    std::vector<fs::path> matches;
    std::error_code ec;
    // A folder that is missing or cannot be listed sets ec and ends the loop, which leads to "not
    // found" when nothing has matched.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& candidate = it->path();
        if (candidate.stem() == name && isFile(candidate)) matches.push_back(candidate);
    }
    if (matches.empty()) return fail("not found", logMissing);
    if (matches.size() == 1) return matches.front();
    // Extensions form the outer loop because directory order is unspecified: with intro.csv and
    // intro.txt, .txt wins whichever is listed first.
    for (const char* extension : kPreferredExtensions) {
        for (const fs::path& match : matches) {
            if (match.extension() == extension) return match;
        }
    }
    return fail("ambiguous: " + std::to_string(matches.size()) + " files have that name", true);
}

Result<fs::path> Resources::resolve(const std::string& path) const {
    return resolveLogged(path, false);
}

bool Resources::exists(const std::string& path) const {
    return resolve(path).ok();
}

Result<std::shared_ptr<const std::string>> Resources::bytes(const std::string& path) {
    // Keyed by the path as requested, so "intro" and "intro.txt" get separate entries even when
    // both resolve to one file.
    const Slot slot{kBytesType, path};
    if (auto found = cache_.find(slot); found != cache_.end()) {
        return std::static_pointer_cast<Bytes>(found->second);
    }
    auto file = resolveLogged(path, true);
    if (!file) return file.error();
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) return logged("Resources: cannot read " + file->string());
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ++loadCounts_[slot];
    auto shared = std::make_shared<Bytes>(std::move(content));
    cache_[slot] = shared;
    return shared;
}

Result<std::shared_ptr<const std::string>> Resources::text(const std::string& path) {
    return bytes(path);
}

int Resources::releaseUnused() {
    int released = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the sole owner, so erasing the entry frees the object.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    std::erase_if(joined_, [](const auto& cache) { return cache.expired(); });
    // Copied: a cache's release may drop the last owner of another joined cache.
    const std::vector<std::weak_ptr<AssetCache>> joined = joined_;
    for (const auto& weak : joined) {
        // The locked pointer keeps the joined cache alive during its own release.
        if (auto cache = weak.lock()) released += cache->releaseUnused();
    }
    return released;
}

void Resources::join(const std::shared_ptr<AssetCache>& cache) {
    if (!cache) return;
    for (const auto& weak : joined_) {
        if (weak.lock() == cache) return;
    }
    joined_.push_back(cache);
}

int Resources::loadCount(const std::string& path) const {
    return loadCount<Bytes>(path);
}

}  // namespace engine
