#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Another cache of loaded assets (a content pack's pictures and clips) that takes part in the
// release of what nothing uses any more.
class AssetCache {
  public:
    virtual ~AssetCache() = default;
    // Drops the entries only this cache holds; returns how many.
    virtual int releaseUnused() = 0;
};

// Shipped data addressed by resource path without extension, relative to the data root
// ("Locales/strings-EN" is <root>/Locales/strings-EN.xml). Everything loaded is cached by path
// and counted, so that what nothing uses any more can be released.
class Resources {
  public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The file a path names: the exact file when the path has its extension, otherwise the one
    // file in that folder with that stem (preferring .xml, .txt, .csv, .json when several).
    Result<std::filesystem::path> resolve(const std::string& path) const;
    bool exists(const std::string& path) const;

    // The file's bytes; text and bytes share one cached copy.
    Result<std::shared_ptr<const std::string>> text(const std::string& path);
    Result<std::shared_ptr<const std::string>> bytes(const std::string& path);

    // A cache for what later layers build from files (sprites, clips, fonts). `load` runs only
    // when nothing is cached under `key` for T; a null result is not cached.
    template <class T>
    std::shared_ptr<T> cached(const std::string& key,
                              const std::function<std::shared_ptr<T>()>& load) {
        const Slot slot{std::type_index(typeid(T)), key};
        if (auto found = cache_.find(slot); found != cache_.end()) {
            return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(found->second));
        }
        std::shared_ptr<T> loaded = load();
        ++loadCounts_[slot];
        if (loaded) cache_[slot] = loaded;
        return loaded;
    }

    // What `parse(text, path)` builds from the text of `path`, cached by path; a file that does
    // not read or does not parse is returned as its error (logged by whoever failed) and is not
    // cached, so a fixed file loads on the next call.
    template <class T, class Parse>
    Result<std::shared_ptr<T>> cachedParse(const std::string& path, Parse&& parse) {
        std::optional<Error> error;
        auto loaded = cached<T>(path, [&]() -> std::shared_ptr<T> {
            auto content = text(path);
            if (!content) {
                error = content.error();
                return nullptr;
            }
            auto parsed = parse(**content, path);
            if (!parsed) {
                error = parsed.error();
                return nullptr;
            }
            return *parsed;
        });
        if (!loaded) return error.value_or(Error{path + ": not loaded"});
        return loaded;
    }

    // Drops every cached entry that only the cache holds, here and in every joined cache that
    // still lives; returns how many were dropped.
    int releaseUnused();
    // `cache` takes part in releaseUnused() for as long as it lives; joining twice is once.
    void join(const std::shared_ptr<AssetCache>& cache);
    std::size_t loadedCount() const { return cache_.size(); }
    // How often the file of `path` was read from disk; for tests of the cache.
    int loadCount(const std::string& path) const;
    template <class T>
    int loadCount(const std::string& key) const {
        auto found = loadCounts_.find(Slot{std::type_index(typeid(T)), key});
        return found == loadCounts_.end() ? 0 : found->second;
    }

  private:
    using Slot = std::pair<std::type_index, std::string>;

    Result<std::filesystem::path> resolveLogged(const std::string& path, bool logMissing) const;

    std::filesystem::path root_;
    // Stored as const void so that const and mutable entries share one map; each entry is read
    // back only as the type it was stored as.
    std::map<Slot, std::shared_ptr<const void>> cache_;
    std::map<Slot, int> loadCounts_;
    std::vector<std::weak_ptr<AssetCache>> joined_;
};

}  // namespace engine
