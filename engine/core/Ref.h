#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a weak handle can observe. Marking it dead (destroying it) makes every
// handle read none at once, while the memory lives on until the end of the frame.
class Trackable {
  public:
    Trackable() : token_(std::make_shared<Trackable*>(this)) {}
    virtual ~Trackable() { *token_ = nullptr; }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    const std::shared_ptr<Trackable*>& token() const { return token_; }
    bool isAlive() const { return *token_ != nullptr; }

  protected:
    void markDead() { *token_ = nullptr; }

  private:
    std::shared_ptr<Trackable*> token_;
};

// A weak handle to an object or component: reads as none once its target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) token_ = static_cast<const Trackable*>(target)->token();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : token_(other.token_) {}

    T* get() const {
        if (!token_ || !*token_) return nullptr;
        return static_cast<T*>(*token_);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { token_.reset(); }

    // The target as a derived type, or none.
    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }

  private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Trackable*> token_;
};

}  // namespace engine
