#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

enum class AssetType { Image, Audio, Video, Bytes };

// "image", "audio", "video", "bytes": the words of the manifest's type attribute.
std::string_view assetTypeName(AssetType type);
std::optional<AssetType> parseAssetType(std::string_view text);

// One asset to write into a pack folder (tests and tools). `file` defaults to the name.
struct PackFile {
    std::string name;
    AssetType type = AssetType::Bytes;
    std::string bytes;
    std::string file;
};

// The "manifest.xml" of a pack folder:
//   <pack delivery="install-time">
//     <asset name="Apple.jpg" type="image" file="Apple.jpg" size="5120" sha256="…"/>
//   </pack>
// An asset is addressed by its exact name and type, so "Apple.jpg" (image) and "Apple" (audio)
// are two assets. `file` is a plain file name inside the pack folder (no separator, no leading
// dot), so a manifest can never point outside its folder. `size` and `sha256` are optional in
// the format; a pack that is downloaded must have both on every asset. `delivery` is optional:
// "install-time" marks a pack that comes with the app's installation (no download), any other
// value is refused.
class PackManifest {
  public:
    struct Entry {
        std::string name;
        AssetType type = AssetType::Bytes;
        std::string file;
        std::optional<std::uint64_t> size;
        std::string sha256;  // 64 lower-case hexadecimal digits, or empty
    };

    static constexpr std::string_view kFileName = "manifest.xml";
    // A larger manifest is refused unread (the largest shipped one is a few kB).
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

    static Result<PackManifest> parse(std::string_view xml);
    // Reads `<folder>/manifest.xml`.
    static Result<PackManifest> load(const std::filesystem::path& folder);
    // Writes the files and a manifest with sizes and SHA-256 sums into `folder` (created).
    static Status writeFolder(const std::filesystem::path& folder,
                              const std::vector<PackFile>& files, bool installTime = false);

    std::string toXml() const;

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name, AssetType type) const;
    // Sum of the listed sizes; assets without a size count as 0.
    std::uint64_t totalSize() const;
    bool hasSizesAndSums() const;
    // The pack comes with the app's installation.
    bool installTime() const { return installTime_; }

  private:
    std::vector<Entry> entries_;
    bool installTime_ = false;
};

}  // namespace engine
