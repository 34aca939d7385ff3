#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/delivery/Hash128.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackManifest.h"

namespace engine {

// The older web-bundle cache: bundles that earlier versions of the app fetched from web folders,
// kept by name and 128-bit version as `<cache>/<name>/<version>/` with a pack manifest. Bundles
// are served from here only; nothing is fetched. Names follow the pack-name rule.
class BundleCache {
  public:
    explicit BundleCache(std::filesystem::path folder);

    // The cache folder is there and usable; callers wait for this once per frame.
    bool ready() const { return ready_; }
    // The bundles loaded from now on take part in this release of unused assets.
    void setResources(Resources* resources) { resources_ = resources; }
    bool isVersionCached(std::string_view name, const Hash128& version) const;
    // The cached bundle, or none when that version is not cached (or is damaged: logged).
    std::shared_ptr<PackBundle> loadCached(std::string_view name, const Hash128& version) const;
    // Puts a version in the cache (tests and tools), replacing the same version atomically.
    Status store(std::string_view name, const Hash128& version, const std::vector<PackFile>& files);

  private:
    std::filesystem::path folder_;
    bool ready_ = false;
    Resources* resources_ = nullptr;
};

}  // namespace engine
