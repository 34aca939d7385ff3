/*
 * Runs delayed method calls and coroutine sequences for components, timed against the clock the
 * scheduler is built with. A sequence runs inside resume() until it awaits; the wait finds it
 * through gRunning, and suspendRunning() records what it waits for and where to continue. Each
 * frame step first lists what is ready and then runs it, because the callbacks may add, cancel or
 * stop entries. Cancelling and stopping therefore set flags, and compact() erases the flagged
 * entries once depth_ is back to zero and no pass holds pointers to them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Set only while resume() is inside a coroutine. It is a plain global, so all sequences must be
// resumed on one thread.
Scheduler::Sequence* gRunning = nullptr;

// The clock is a running sum of frame times, so the frame that is due "exactly" at 0.2 s may
// read 0.19999999999999998. Far below a frame, far above the rounding of an hour of sums.
constexpr double kDueTolerance = 1e-7;
bool isDue(double now, double due) {
    return now + kDueTolerance >= due;
}
}  // namespace

void Co::promise_type::unhandled_exception() {
    // The language calls this from inside its own handler, so the bare throw raises the same
    // exception again to learn its type. The exception ends here, and the coroutine goes on to its
    // final suspend point.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Sequence failed: ") + e.what());
    } catch (...) {
        Log::error("Sequence failed");
    }
}

void Wait::await_suspend(std::coroutine_handle<> h) const {
    Scheduler::Sequence* s = Scheduler::running();
    if (!s) {
        Log::error("A wait was used outside a running sequence");
        return;
    }
    s->scheduler->suspendRunning(*this, h.address());
}

Scheduler::Sequence* Scheduler::running() {
    return gRunning;
}

void Scheduler::suspendRunning(const Wait& wait, void* handleAddress) {
    Sequence* s = gRunning;
    s->current = std::coroutine_handle<>::from_address(handleAddress);
    s->wait = wait;
    s->suspendFrame = clock_.frameCount();
    // A fresh number for each wait makes ties between equal due times follow the order in which
    // the waits began, not the order in which the sequences started.
    s->order = ++nextOrder_;
    switch (wait.kind) {
        case WaitKind::Seconds:
            s->due = clock_.time() + wait.seconds;
            break;
        case WaitKind::RealSeconds:
            s->due = clock_.realtimeSinceStartup() + wait.seconds;
            break;
        default:
            s->due = clock_.time();
            break;
    }
}

Scheduler::~Scheduler() {
    // Frames are destroyed here; no sequence runs during engine shutdown.
    sequences_.clear();
}

void Scheduler::invoke(Component* owner, std::string name, double delay, double period) {
    if (!owner) return;
    auto inv = std::make_unique<Invoke>();
    inv->owner = owner;
    // The handle reads none once the component is marked dead, yet Stage::markDestroyed() cancels
    // after that mark. The raw pointer serves that comparison and is never dereferenced.
    inv->ownerKey = owner;
    inv->name = std::move(name);
    // A negative delay counts as zero. With base 2.0 and period 0.5 the calls fall due at 2.0, 2.5
    // and 3.0 as count goes 0, 1, 2.
    inv->base = clock_.time() + (delay > 0 ? delay : 0);
    inv->period = period;
    inv->order = ++nextOrder_;
    invokes_.push_back(std::move(inv));
}

void Scheduler::cancelInvoke(Component* owner, std::string_view name) {
    // Marked rather than erased at once, since runDue() may hold a pointer to the entry; it tests
    // the flag again before the call.
    for (auto& i : invokes_)
        if (i->ownerKey == owner && i->name == name) i->cancelled = true;
    compact();
}

void Scheduler::cancelInvokes(Component* owner) {
    for (auto& i : invokes_)
        if (i->ownerKey == owner) i->cancelled = true;
    compact();
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& i) {
        return !i->cancelled && i->ownerKey == owner && i->name == name && i->owner;
    });
}

bool Scheduler::isInvoking(const Component* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& i) {
        return !i->cancelled && i->ownerKey == owner && i->owner;
    });
}

SequenceId Scheduler::start(Component* owner, std::string name, Co body) {
    if (!body.valid() || body.done()) return 0;
    auto seq = std::make_unique<Sequence>();
    seq->id = ++nextId_;
    seq->name = std::move(name);
    seq->owner = owner;
    seq->ownerKey = owner;
    seq->current = body.handle();
    seq->body = std::move(body);
    seq->scheduler = this;
    seq->order = ++nextOrder_;
    Sequence& s = *seq;
    sequences_.push_back(std::move(seq));
    // Raised so that a compact() reached from within the body cannot free s, which is still read
    // after resume() returns.
    ++depth_;
    resume(s);
    --depth_;
    const SequenceId id = s.finished ? 0 : s.id;  // read before compact() may free it
    compact();
    return id;
}

void Scheduler::stop(Component* owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s->ownerKey == owner && s->name == name && !s->finished) {
            // A sequence that stops itself is still executing in its own frame, so it only gets
            // the flag; resume() finishes it when control comes back.
            s->stopped = true;
            if (!s->runningNow) finish(*s);
        }
    compact();
}

void Scheduler::stop(SequenceId id) {
    for (auto& s : sequences_)
        if (s->id == id && !s->finished) {
            s->stopped = true;
            if (!s->runningNow) finish(*s);
        }
    compact();
}

void Scheduler::stopAll(Component* owner) {
    for (auto& s : sequences_)
        if (s->ownerKey == owner && !s->finished) {
            s->stopped = true;
            if (!s->runningNow) finish(*s);
        }
    compact();
}

bool Scheduler::isRunning(SequenceId id) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [&](const auto& s) { return s->id == id && !s->finished && !s->stopped; });
}

bool Scheduler::isRunning(const Component* owner, std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& s) {
        return s->ownerKey == owner && s->name == name && !s->finished && !s->stopped;
    });
}

bool Scheduler::isReady(const Sequence& s) const {
    if (s.finished || s.stopped || s.runningNow) return false;
    if (clock_.frameCount() <= s.suspendFrame) return false;  // never in the frame it waited
    switch (s.wait.kind) {
        case WaitKind::Seconds:
            return isDue(clock_.time(), s.due);
        case WaitKind::RealSeconds:
            return isDue(clock_.realtimeSinceStartup(), s.due);
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Condition:
            // A wait without a condition counts as met, so it lasts just until the next frame.
            return !s.wait.condition || s.wait.condition();
        case WaitKind::Operation:
            return !s.wait.operation || s.wait.operation->isDone();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::resume(Sequence& s) {
    if (!s.owner) {  // owner destroyed elsewhere
        finish(s);
        return;
    }
    // A body may start another sequence, which then runs nested inside this one. Restoring the old
    // value lets later waits in the outer body find their own record.
    Sequence* previous = gRunning;
    gRunning = &s;
    s.runningNow = true;
    s.wait = Wait(WaitKind::None);
    s.current.resume();
    s.runningNow = false;
    gRunning = previous;
    // The kind was reset to None above, so None here means the body suspended without recording a
    // wait that could wake it.
    if (s.body.done() || s.stopped || s.wait.kind == WaitKind::None) finish(s);
}

void Scheduler::finish(Sequence& s) {
    // Destroying the frame runs the destructors of its locals, which may call back into the
    // scheduler; the flag makes a nested call return at once.
    if (s.finished) return;
    s.finished = true;
    s.current = {};
    Co dead = std::move(s.body);  // frame destroyed here, after the flags are set
}

// Works on a snapshot: an entry made by one of the calls is not in the list and waits for a later
// pass. A repeating call runs at most once per pass, so one that fell three periods behind catches
// up over the following passes.
void Scheduler::runDue() {
    struct Ready {
        double due;
        std::uint64_t order;
        Invoke* invoke;
        Sequence* sequence;
    };
    std::vector<Ready> ready;
    const double now = clock_.time();
    for (auto& i : invokes_) {
        if (i->cancelled) continue;
        if (!i->owner) {
            i->cancelled = true;
            continue;
        }
        if (isDue(now, i->due())) ready.push_back({i->due(), i->order, i.get(), nullptr});
    }
    for (auto& s : sequences_) {
        if (!isReady(*s)) continue;
        // Only Seconds waits have a due time on the same clock as the delayed calls; the others
        // take now, which puts them after anything overdue. At now 5.0, a call due at 4.9 runs
        // before a sequence whose condition is met.
        double due = s->wait.kind == WaitKind::Seconds ? s->due : now;
        ready.push_back({due, s->order, nullptr, s.get()});
    }
    std::sort(ready.begin(), ready.end(), [](const Ready& a, const Ready& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    ++depth_;
    for (const Ready& r : ready) {
        if (r.invoke) {
            Invoke& i = *r.invoke;
            if (i.cancelled) continue;
            Component* owner = i.owner.get();
            if (!owner) {
                i.cancelled = true;
                continue;
            }
            if (i.period > 0) {
                ++i.count;  // the next due time keeps the cadence of the first
            } else {
                // Cancelled before the call, so the method can schedule itself again under the
                // same name and isInvoking() sees only the new entry.
                i.cancelled = true;
            }
            owner->callMethod(i.name);
        } else if (!r.sequence->finished && !r.sequence->stopped) {
            resume(*r.sequence);
        }
    }
    --depth_;
    compact();
}

void Scheduler::runEndOfFrame() {
    // Listed up front: a sequence that waits for the end of the frame again while resumed here
    // runs in the next pass, not twice in this one.
    std::vector<Sequence*> waiting;
    for (auto& s : sequences_)
        if (!s->finished && !s->stopped && !s->runningNow && s->wait.kind == WaitKind::EndOfFrame)
            waiting.push_back(s.get());
    ++depth_;
    for (Sequence* s : waiting)
        if (!s->finished && !s->stopped) resume(*s);
    --depth_;
    compact();
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(invokes_, [](const auto& i) { return i->cancelled; });
    std::erase_if(sequences_, [](const auto& s) { return s->finished; });
}

size_t Scheduler::pendingInvokeCount() const {
    return static_cast<size_t>(std::count_if(
        invokes_.begin(), invokes_.end(), [](const auto& i) { return !i->cancelled && i->owner; }));
}

size_t Scheduler::runningSequenceCount() const {
    // A sequence stopped from within its own body still counts until resume() finishes it.
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                             [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
