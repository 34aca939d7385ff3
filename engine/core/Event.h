#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// A list of listeners raised synchronously in the order they joined. A listener that leaves
// during a raise is not called later in that raise; one that joins is called from the next.
template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    // Joins with an owner key (usually `this`), so that the owner can leave without an id.
    ListenerId join(Fn fn, const void* owner = nullptr) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, owner, std::move(fn), true});
        return id;
    }
    void leave(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.alive = false;
        compact();
    }
    void leaveAll(const void* owner) {
        for (auto& l : listeners_)
            if (l.owner == owner) l.alive = false;
        compact();
    }
    void clear() {
        for (auto& l : listeners_) l.alive = false;
        compact();
    }
    bool has(const void* owner) const {
        for (auto& l : listeners_)
            if (l.alive && l.owner == owner) return true;
        return false;
    }
    size_t count() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }

    void raise(Args... args) {
        ++raising_;
        const size_t n = listeners_.size();  // joiners during this raise wait for the next
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].alive) continue;
            Fn fn = listeners_[i].fn;  // the listener may leave (and be erased) while it runs
            fn(args...);
        }
        --raising_;
        compact();
    }
    void operator()(Args... args) { raise(args...); }

  private:
    struct Listener {
        ListenerId id;
        const void* owner;
        Fn fn;
        bool alive;
    };
    void compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
    }

    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
