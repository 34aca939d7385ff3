#pragma once

#include <memory>
#include <utility>

namespace engine {

class PackBundle;

// A handle to an asset loaded from a pack. It keeps the asset in use (the release of unused
// assets leaves it) and reads as none once its pack is unloaded with its loaded objects, as a
// Ref<T> does once its object is destroyed. shared() hands the asset itself to a holder that
// needs it (an image, an audio source); that holder keeps what it took.
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}

    T* get() const { return slot_ ? slot_->get() : nullptr; }
    std::shared_ptr<T> shared() const { return slot_ ? *slot_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AssetRef& o) const { return get() == o.get(); }
    void reset() { slot_.reset(); }

  private:
    friend class PackBundle;
    explicit AssetRef(std::shared_ptr<std::shared_ptr<T>> slot) : slot_(std::move(slot)) {}

    // The pack's own slot for the asset: emptied when the pack unloads its loaded objects.
    std::shared_ptr<std::shared_ptr<T>> slot_;
};

}  // namespace engine
