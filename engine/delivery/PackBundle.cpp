/*
 * Opens a pack folder, checks its files against the manifest and loads sprites, clips and raw
 * bytes from it by name. Sprites and clips are cached in slots, each a shared pointer to a shared
 * pointer: the pack and its handles share the outer one, while the inner one owns the asset. That
 * split lets releaseUnused() see who still needs an asset, and lets Unload() empty the handles
 * that are still out.
 */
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

// Logs as well as returns the error, so callers of open() need not log it again.
Error bundleError(const std::string& name, const std::string& what) {
    std::string message = "pack " + name + ": " + what;
    Log::error(message);
    return Error{message};
}

}  // namespace

Result<std::shared_ptr<PackBundle>> PackBundle::open(std::string name,
                                                     const std::filesystem::path& folder,
                                                     Resources* resources) {
    Result<PackManifest> manifest = PackManifest::load(folder);
    if (!manifest) return bundleError(name, manifest.error().message);
    for (const PackManifest::Entry& e : manifest->entries()) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(folder / e.file, ec);
        if (ec) return bundleError(name, "asset file " + e.file + " is missing");
        // Compares sizes only, and only where the manifest gives one; the contents are not read
        // here.
        if (e.size && *e.size != size) return bundleError(name, "asset file " + e.file + " is cut");
    }
    std::shared_ptr<PackBundle> bundle(
        new PackBundle(std::move(name), folder, std::move(manifest).value()));
    // Joined only after the checks, so a damaged pack never takes part in the release of unused
    // assets.
    if (resources) resources->join(bundle);
    return bundle;
}

// Only describes the asset; its file is not read until bytes() is called.
std::optional<PackAsset> PackBundle::asset(std::string_view name, AssetType type) const {
    const PackManifest::Entry* e = manifest_.find(name, type);
    if (!e) return std::nullopt;
    return PackAsset(e->name, e->type, folder_ / e->file);
}

std::vector<std::string> PackBundle::names() const {
    std::vector<std::string> out;
    for (const PackManifest::Entry& e : manifest_.entries()) {
        // One name may stand for assets of several types: an image "a", a clip "a" and an image
        // "b" give "a", "b".
        if (std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(e.name);
    }
    return out;
}

// A repeated load returns a handle to the same slot, so the picture is decoded once while it stays
// cached. A failure gives an empty handle and is not remembered, so the next call tries the file
// again.
AssetRef<Sprite> PackBundle::loadSprite(std::string_view name) {
    if (unloaded_) return nullptr;
    if (auto found = sprites_.find(name); found != sprites_.end()) {
        return AssetRef<Sprite>(found->second);
    }
    std::optional<PackAsset> a = asset(name, AssetType::Image);
    if (!a) return nullptr;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return nullptr;
    Result<std::shared_ptr<Texture>> texture = decodeImage(*bytes, name_ + "/" + std::string(name));
    if (!texture) return nullptr;
    auto slot =
        std::make_shared<std::shared_ptr<Sprite>>(Sprite::create(*texture, std::string(name)));
    sprites_.emplace(std::string(name), slot);
    return AssetRef<Sprite>(slot);
}

AssetRef<const AudioClip> PackBundle::loadClip(std::string_view name) {
    if (unloaded_) return nullptr;
    if (auto found = clips_.find(name); found != clips_.end()) {
        return AssetRef<const AudioClip>(found->second);
    }
    std::optional<PackAsset> a = asset(name, AssetType::Audio);
    if (!a) return nullptr;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return nullptr;
    Result<std::shared_ptr<AudioClip>> clip = loadWav(*bytes, std::string(name));
    if (!clip) return nullptr;
    // The slot holds a const clip, so users of the shared asset cannot change it for one another.
    auto slot = std::make_shared<std::shared_ptr<const AudioClip>>(*clip);
    clips_.emplace(std::string(name), slot);
    return AssetRef<const AudioClip>(slot);
}

// Unlike sprites and clips, bytes are not cached: each call reads the file and the caller owns the
// result.
std::optional<std::string> PackBundle::loadBytes(std::string_view name) {
    if (unloaded_) return std::nullopt;
    std::optional<PackAsset> a = asset(name, AssetType::Bytes);
    if (!a) return std::nullopt;
    Result<std::string> bytes = a->bytes();
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

namespace {

// Unused: no handle shares the slot and no holder took the asset out of it.
template <class Slots>
int dropUnused(Slots& slots) {
    // With no users both counts are 1 and the entry goes. A live handle raises the outer count to
    // 2, and an image that took the asset through shared() raises the inner one, even after its
    // handle is gone. Keeping such entries means a later load finds the same asset instead of
    // making a second copy.
    return static_cast<int>(std::erase_if(slots, [](const auto& e) {
        return e.second.use_count() == 1 && e.second->use_count() <= 1;
    }));
}

// Empties every slot, so that the handles still out read none.
template <class Slots>
void unloadAll(Slots& slots) {
    // Clearing the map alone would leave the handles' slots filled. Emptying the slot makes them
    // read none, while a holder that took the asset itself keeps it.
    for (auto& [name, slot] : slots) slot->reset();
    slots.clear();
}

}  // namespace

int PackBundle::releaseUnused() {
    return dropUnused(sprites_) + dropUnused(clips_);
}

// Later loads return nothing in either case. With false the slots stay, so existing handles go on
// working and releaseUnused() can still drop them one by one; a second call with true then empties
// what is left.
void PackBundle::Unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    if (unloadAllLoadedObjects) {
        unloadAll(sprites_);
        unloadAll(clips_);
    }
}

}  // namespace engine
