#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/delivery/AssetRef.h"
#include "engine/delivery/PackAsset.h"
#include "engine/delivery/PackManifest.h"
#include "engine/io/Resources.h"

namespace engine {

class AudioClip;
class Sprite;

// A loaded pack: its manifest and the folder its files are in. Pictures and clips are decoded
// on first use and kept until nothing else holds them and the unused assets are released.
class PackBundle : public AssetCache {
  public:
    // Reads the folder's manifest and checks that every listed file is there with its listed
    // size. A failure is logged once and returned. With `resources` the pack's decoded assets
    // take part in its release of unused assets.
    static Result<std::shared_ptr<PackBundle>> open(std::string name,
                                                    const std::filesystem::path& folder,
                                                    Resources* resources = nullptr);

    const std::string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The asset with exactly this name and type.
    std::optional<PackAsset> asset(std::string_view name, AssetType type) const;
    // The asset names in manifest order, each once.
    std::vector<std::string> names() const;

    // Typed loads by exact asset name: a picture (WebP or PNG, whatever the name's ending), a
    // WAV clip, or the raw bytes. None when the pack does not hold the name, when the file does
    // not decode (logged) and after Unload.
    AssetRef<Sprite> loadSprite(std::string_view name);
    AssetRef<const AudioClip> loadClip(std::string_view name);
    std::optional<std::string> loadBytes(std::string_view name);
    // Drops the decoded assets that nothing else holds (no handle, no taken asset); returns how
    // many.
    int releaseUnused() override;
    // The pack is unloaded: later loads give none. With `unloadAllLoadedObjects` its loaded
    // assets go as well: every handle to them reads none, and only what a holder took with
    // shared() stays in memory.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

  private:
    PackBundle(std::string name, std::filesystem::path folder, PackManifest manifest)
        : name_(std::move(name)), folder_(std::move(folder)), manifest_(std::move(manifest)) {}

    std::string name_;
    std::filesystem::path folder_;
    PackManifest manifest_;
    bool unloaded_ = false;
    template <class T>
    using Slots = std::map<std::string, std::shared_ptr<std::shared_ptr<T>>, std::less<>>;
    Slots<Sprite> sprites_;
    Slots<const AudioClip> clips_;
};

}  // namespace engine
