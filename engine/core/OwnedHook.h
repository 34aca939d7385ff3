#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"

namespace engine {

template <class Sig>
class OwnedHook;

// A call from a lower library into a higher one that the higher library registers, with the
// name of the library that owns it. One library owns a hook: a second `set` is refused with an
// error line naming the hook and both owners, so two libraries never silently overwrite each
// other. A library that adds to a hook on purpose uses `chain`, whose function is handed the
// previous registration. Unset, a question answers its default and a call does nothing. Every
// hook is cleared whenever a new engine starts, as ClassWide values are.
template <class R, class... A>
class OwnedHook<R(A...)> {
  public:
    using Fn = std::function<R(A...)>;
    // A chained registration: receives the previous one (never empty) and the arguments.
    using ChainFn = std::function<R(const Fn& previous, A...)>;
    struct Nothing {};
    using Fallback = std::conditional_t<std::is_void_v<R>, Nothing, R>;

    // `fallback` is what an unset question answers.
    explicit OwnedHook(std::string name, Fallback fallback = Fallback{})
        : name_(std::move(name)), fallback_(std::move(fallback)) {
        detail::classWideResets().push_back([this] { clear(); });
    }
    OwnedHook(const OwnedHook&) = delete;
    OwnedHook& operator=(const OwnedHook&) = delete;

    // Registers the hook for library `owner`. Returns false (and logs) when it is taken.
    bool set(const std::string& owner, Fn fn) {
        if (fn_) {
            Log::error("The hook " + name_ + " of " + owners_ + " is already set; " + owner +
                       " may only chain it");
            return false;
        }
        fn_ = std::move(fn);
        owners_ = owner;
        return true;
    }

    // Wraps whatever is registered (or the default when nothing is) on purpose.
    void chain(const std::string& owner, ChainFn fn) {
        Fn previous = fn_ ? std::move(fn_) : Fn([this](A... a) { return fallbackOf(); });
        fn_ = [previous = std::move(previous), fn = std::move(fn)](A... a) {
            return fn(previous, std::forward<A>(a)...);
        };
        owners_ = owners_.empty() ? owner : owners_ + ", chained by " + owner;
    }

    R operator()(A... a) const {
        if (!fn_) return fallbackOf();
        return fn_(std::forward<A>(a)...);
    }
    // Whether a library registered the hook (its target is running).
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const std::string& name() const { return name_; }
    // The owning library, with the ones that chained it ("content, chained by modes").
    const std::string& owners() const { return owners_; }

    void clear() {
        fn_ = nullptr;
        owners_.clear();
    }

  private:
    R fallbackOf() const {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return fallback_;
    }

    std::string name_;
    [[no_unique_address]] Fallback fallback_;
    Fn fn_;
    std::string owners_;
};

}  // namespace engine
