#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
using SequenceId = std::uint64_t;

// Delayed calls of named methods and timed sequences, keyed by (component, name).
// Delayed calls run while their object is hidden and end when their component is destroyed;
// sequences also end when their object is hidden.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A period <= 0 makes a one-shot call.
    void invoke(Component* owner, std::string name, double delay, double period = 0);
    void cancelInvoke(Component* owner, std::string_view name);
    void cancelInvokes(Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;
    bool isInvoking(const Component* owner) const;

    // Runs the body synchronously up to its first wait. Returns 0 when it ended already.
    SequenceId start(Component* owner, std::string name, Co body);
    void stop(Component* owner, std::string_view name);
    void stop(SequenceId id);
    void stopAll(Component* owner);
    bool isRunning(SequenceId id) const;
    bool isRunning(const Component* owner, std::string_view name) const;

    // The frame's step of due delayed calls and resumed sequences, in due order (ties in
    // the order they were made).
    void runDue();
    // Sequences waiting for the end of the frame.
    void runEndOfFrame();

    size_t pendingInvokeCount() const;
    size_t runningSequenceCount() const;

    // For Wait::await_suspend: the sequence being resumed now.
    struct Sequence;
    static Sequence* running();
    void suspendRunning(const Wait& wait, void* handleAddress);

  private:
    struct Invoke {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double base;  // due = base + count * period, never accumulated
        double period;
        std::int64_t count = 0;
        std::uint64_t order;
        bool cancelled = false;
        double due() const { return base + static_cast<double>(count) * (period > 0 ? period : 0); }
    };

    bool isReady(const Sequence& s) const;
    void resume(Sequence& s);
    void finish(Sequence& s);
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Invoke>> invokes_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::uint64_t nextOrder_ = 0;
    SequenceId nextId_ = 0;
    int depth_ = 0;
};

struct Scheduler::Sequence {
    SequenceId id = 0;
    std::string name;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    Co body;
    std::coroutine_handle<> current;
    Wait wait;
    double due = 0;
    std::int64_t suspendFrame = 0;
    std::uint64_t order = 0;
    bool stopped = false;
    bool runningNow = false;
    bool finished = false;
    Scheduler* scheduler = nullptr;
};

}  // namespace engine
