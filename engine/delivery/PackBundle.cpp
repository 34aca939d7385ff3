#include "engine/delivery/PackBundle.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Sprite.h"
#include "engine/media/Wav.h"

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

std::shared_ptr<Sprite> PackBundle::loadSprite(std::string_view name) {
    if (unloaded_) return nullptr;
    if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
    std::optional<PackAsset> a = asset(name, AssetType::Image);
    if (!a) return nullptr;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return nullptr;
    Result<std::shared_ptr<Texture>> texture = decodeImage(*bytes, name_ + "/" + std::string(name));
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite = Sprite::create(*texture, std::string(name));
    sprites_.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<const AudioClip> PackBundle::loadClip(std::string_view name) {
    if (unloaded_) return nullptr;
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::optional<PackAsset> a = asset(name, AssetType::Audio);
    if (!a) return nullptr;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return nullptr;
    Result<std::shared_ptr<AudioClip>> clip = loadWav(*bytes, std::string(name));
    if (!clip) return nullptr;
    clips_.emplace(std::string(name), *clip);
    return *clip;
}

std::optional<std::string> PackBundle::loadBytes(std::string_view name) {
    if (unloaded_) return std::nullopt;
    std::optional<PackAsset> a = asset(name, AssetType::Bytes);
    if (!a) return std::nullopt;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

int PackBundle::releaseUnused() {
    int dropped = 0;
    dropped += static_cast<int>(
        std::erase_if(sprites_, [](const auto& e) { return e.second.use_count() == 1; }));
    dropped += static_cast<int>(
        std::erase_if(clips_, [](const auto& e) { return e.second.use_count() == 1; }));
    return dropped;
}

void PackBundle::Unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    if (unloadAllLoadedObjects) {
        sprites_.clear();
        clips_.clear();
    }
}

}  // namespace engine
