#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// An asynchronous engine operation a sequence can wait for.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

// The body of a timed sequence: a C++20 coroutine. `co_await` one of the waits below, or
// another Co to run it as a nested step (it starts at once and the caller resumes when it
// ends). Owned by the scheduler once started; destroying it destroys the whole frame chain.
class [[nodiscard]] Co {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Co get_return_object() { return Co{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : h_(h) {}
    Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Co() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a Co runs it as a nested step.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition, Operation };

// One wait of a sequence. Made by the functions below; understood by the scheduler.
//
// gcc 12 destroys twice a temporary that is built member by member (a lambda's closure, a
// braced aggregate) inside a co_await operand, so whatever such a temporary owns is freed twice.
// Wait therefore has constructors (it is no aggregate), and waitUntil/waitWhile refuse a
// temporary condition that owns anything: capture what the sequence keeps by pointer or
// reference, or name the condition first.
struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;

    Wait() = default;
    explicit Wait(WaitKind k, double s = 0) : kind(k), seconds(s) {}
    explicit Wait(std::function<bool()> c) : kind(WaitKind::Condition), condition(std::move(c)) {}
    explicit Wait(std::shared_ptr<AsyncOperation> op)
        : kind(WaitKind::Operation), operation(std::move(op)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// A condition a wait may take: a named callable (copied into the wait), or a temporary whose
// destruction frees nothing.
template <class F>
concept WaitCondition = std::is_invocable_r_v < bool,
        std::remove_cvref_t<F>
& > &&(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

// Scaled game seconds. A wait shorter than a frame resumes on the next frame.
inline Wait waitForSeconds(double s) {
    return Wait(WaitKind::Seconds, s);
}
// Real (unscaled) seconds.
inline Wait waitForSecondsRealtime(double s) {
    return Wait(WaitKind::RealSeconds, s);
}
inline Wait nextFrame() {
    return Wait(WaitKind::NextFrame);
}
// After the frame's late update.
inline Wait endOfFrame() {
    return Wait(WaitKind::EndOfFrame);
}
// Checked once a frame, from the next frame on.
template <class F>
Wait waitUntil(F&& c) {
    static_assert(WaitCondition<F>,
                  "a temporary wait condition must not own memory (gcc 12 destroys it twice in "
                  "co_await): capture pointers or references, or name the condition first");
    return Wait(std::function<bool()>(std::forward<F>(c)));
}
template <class F>
Wait waitWhile(F&& c) {
    static_assert(WaitCondition<F>,
                  "a temporary wait condition must not own memory (gcc 12 destroys it twice in "
                  "co_await): capture pointers or references, or name the condition first");
    return Wait(
        std::function<bool()>([c = std::function<bool()>(std::forward<F>(c))] { return !c(); }));
}
inline Wait waitFor(std::shared_ptr<AsyncOperation> op) {
    return Wait(std::move(op));
}

}  // namespace engine
