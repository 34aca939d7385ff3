/*
 * Keeps pack bundles on disk, one folder per name and version, and opens them on request. The
 * constructor settles once whether the folder is usable, and the other methods refuse to work if
 * it is not. store() builds a version in a temporary folder beside its final place and renames it,
 * so lookups meet only folders that were written to the end.
 */
#include "engine/delivery/BundleCache.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/delivery/PackFiles.h"
#include "engine/delivery/PackName.h"

namespace engine {

namespace fs = std::filesystem;

BundleCache::BundleCache(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // A folder that already exists is no error for create_directories, so a second start is ready
    // too.
    ready_ = !ec && fs::is_directory(folder_, ec);
    if (!ready_) Log::error("bundle cache: cannot use " + folder_.string());
}

bool BundleCache::isVersionCached(std::string_view name, const Hash128& version) const {
    // The name becomes part of a path, so it is checked before the join. Only the manifest is
    // looked for here; PackBundle::open() checks the asset files.
    if (!ready_ || !isValidPackName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(folder_ / name / version.toString() / PackManifest::kFileName, ec);
}

std::shared_ptr<PackBundle> BundleCache::loadCached(std::string_view name,
                                                    const Hash128& version) const {
    // isVersionCached() would refuse the name as well, but without a log line.
    if (!isValidPackName(name)) {
        Log::error("bundle cache: invalid bundle name");
        return nullptr;
    }
    if (!isVersionCached(name, version)) return nullptr;
    Result<std::shared_ptr<PackBundle>> bundle =
        PackBundle::open(std::string(name), folder_ / name / version.toString(), resources_);
    return bundle ? bundle.value() : nullptr;
}

Status BundleCache::store(std::string_view name, const Hash128& version,
                          const std::vector<PackFile>& files) {
    auto failed = [](const std::string& message) -> Status {
        Log::error("bundle cache: " + message);
        return Error{"bundle cache: " + message};
    };
    if (!ready_) return failed("not ready");
    if (!isValidPackName(name)) return failed("invalid bundle name");
    const fs::path parent = folder_ / name;
    const fs::path target = parent / version.toString();
    // A dot folder is never a version folder, so a cut-short store is never served.
    const fs::path temp = parent / (".partial-" + version.toString());
    std::error_code ec;
    // Clears what an earlier, interrupted store of this version may have left.
    fs::remove_all(temp, ec);
    if (Status s = PackManifest::writeFolder(temp, files); !s) {
        fs::remove_all(temp, ec);
        return failed(s.error().message);
    }
    // A rename cannot replace a folder that has files in it, so the old copy goes first.
    fs::remove_all(target, ec);
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove_all(temp, ec);
        return failed("cannot store " + std::string(name) + ": " + ec.message());
    }
    packfiles::syncFolder(parent);
    return {};
}

}  // namespace engine
