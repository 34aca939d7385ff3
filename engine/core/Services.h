#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The engine's platform services by interface type: desktop implementations in the app,
// fakes in tests.
class Services {
  public:
    // Puts a service in place and returns it; an empty pointer removes the service instead
    // (and returns none).
    template <class T>
    T* set(std::shared_ptr<T> service) {
        T* raw = service.get();
        if (!raw) {
            map_.erase(std::type_index(typeid(T)));
            return nullptr;
        }
        map_[std::type_index(typeid(T))] = std::move(service);
        return raw;
    }
    template <class T>
    T* get() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    bool has() const {
        return get<T>() != nullptr;
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace engine
