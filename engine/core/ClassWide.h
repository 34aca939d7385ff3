#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// The engine that the app's class-wide look-ups search (single-instance services, the
// class-wide instances of screens). Each Engine makes itself current while it lives.
Engine& currentEngine();
bool hasCurrentEngine();

namespace detail {
void pushCurrentEngine(Engine* e);
void popCurrentEngine(Engine* e);
std::vector<std::function<void()>>& classWideResets();
}  // namespace detail

// Puts every ClassWide value back to its initial value: a new engine is a new run of the app.
void resetClassWideState();

// A class-wide (static) field of the app. It is reset to its initial value whenever a new
// engine starts, so that one run (or one test) never sees another's state.
template <class T>
class ClassWide {
  public:
    ClassWide() : ClassWide(T{}) {}
    explicit ClassWide(T initial) : initial_(initial), value_(std::move(initial)) {
        detail::classWideResets().push_back([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }
    ClassWide& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }

  private:
    T initial_;
    T value_;
};

}  // namespace engine
