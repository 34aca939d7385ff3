#include "engine/delivery/PackBundle.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

Error bundleError(const std::string& name, const std::string& what) {
    std::string message = "pack " + name + ": " + what;
    Log::error(message);
    return Error{message};
}

}  // namespace

Result<std::shared_ptr<PackBundle>> PackBundle::open(std::string name,
                                                     const std::filesystem::path& folder) {
    Result<PackManifest> manifest = PackManifest::load(folder);
    if (!manifest) return bundleError(name, manifest.error().message);
    for (const PackManifest::Entry& e : manifest->entries()) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(folder / e.file, ec);
        if (ec) return bundleError(name, "asset file " + e.file + " is missing");
        if (e.size && *e.size != size) return bundleError(name, "asset file " + e.file + " is cut");
    }
    return std::shared_ptr<PackBundle>(
        new PackBundle(std::move(name), folder, std::move(manifest).value()));
}

std::optional<PackAsset> PackBundle::asset(std::string_view name, AssetType type) const {
    const PackManifest::Entry* e = manifest_.find(name, type);
    if (!e) return std::nullopt;
    return PackAsset(e->name, e->type, folder_ / e->file);
}

std::vector<std::string> PackBundle::names() const {
    std::vector<std::string> out;
    for (const PackManifest::Entry& e : manifest_.entries()) {
        if (std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(e.name);
    }
    return out;
}

}  // namespace engine
