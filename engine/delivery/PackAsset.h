#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"
#include "engine/delivery/PackManifest.h"

namespace engine {

// One asset of a loaded pack. Its bytes stay on disk until asked for, since a pack may hold
// many pictures and a long video; each bytes() call reads the file again.
class PackAsset {
  public:
    PackAsset(std::string name, AssetType type, std::filesystem::path path)
        : name_(std::move(name)), type_(type), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    AssetType type() const { return type_; }
    // The file itself, for players that stream (video).
    const std::filesystem::path& path() const { return path_; }
    // Fails when the file went away (the pack was removed) or cannot be read; logged once.
    Result<std::string> bytes() const;

  private:
    std::string name_;
    AssetType type_;
    std::filesystem::path path_;
};

}  // namespace engine
