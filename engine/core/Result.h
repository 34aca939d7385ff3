#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// What went wrong, in words fit for the log.
struct Error {
    std::string message;
};

// A value or an error: file, crypto and parsing paths return this instead of a silent default.
// It must be looked at: a caller reports the failure, keeps its old state, hands it on with
// ENGINE_TRY, or casts it to void with a comment saying why dropping it is right.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(v_); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

  private:
    std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), ok_(false) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool ok_ = true;
};

using Status = Result<void>;

}  // namespace engine

// Hands a failure on to the caller, whose own result takes an engine::Error:
// `ENGINE_TRY(file.write(bytes));` is `if (auto r = file.write(bytes); !r) return r.error();`.
#define ENGINE_TRY(expr)                                                                        \
    do {                                                                                        \
        if (auto engineTryResult_ = (expr); !engineTryResult_) return engineTryResult_.error(); \
    } while (0)
