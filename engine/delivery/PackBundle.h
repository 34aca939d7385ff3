#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/delivery/PackAsset.h"
#include "engine/delivery/PackManifest.h"

namespace engine {

// A loaded pack: its manifest and the folder its files are in.
class PackBundle {
  public:
    // Reads the folder's manifest and checks that every listed file is there with its listed
    // size. A failure is logged once and returned.
    static Result<std::shared_ptr<PackBundle>> open(std::string name,
                                                    const std::filesystem::path& folder);

    const std::string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The asset with exactly this name and type.
    std::optional<PackAsset> asset(std::string_view name, AssetType type) const;
    // The asset names in manifest order, each once.
    std::vector<std::string> names() const;

  private:
    PackBundle(std::string name, std::filesystem::path folder, PackManifest manifest)
        : name_(std::move(name)), folder_(std::move(folder)), manifest_(std::move(manifest)) {}

    std::string name_;
    std::filesystem::path folder_;
    PackManifest manifest_;
};

}  // namespace engine
