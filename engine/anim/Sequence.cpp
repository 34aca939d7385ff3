/*
 * Plays tweens and callbacks on one timeline, kept as a list of items sorted by position. The
 * building calls take a tween over from its owner, fix its place and extend the duration; they
 * work only until the sequence starts. During play, apply() compares the wanted loop and position
 * with those last applied, then runs the items forwards or backwards to close the gap. A callback
 * or tween may end the sequence midway, so the play loops check for that after each step.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Absorbs rounding in summed positions: an item at 0.1 + 0.2 lies a hair beyond 0.3 and would
// otherwise be missed when play stops at 0.3.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Sequence::~Sequence() = default;

// Has to be asked before anything is moved, because place() takes the tween from its owner and
// prepend() shifts the other items.
bool Sequence::canAdd(const Tween* tween) const {
    if (hasStarted() || !isActive() || isNested()) {
        Log::error("A sequence takes tweens only before it starts and while it is on its own");
        return false;
    }
    if (tween == this || tween->isNested() || tween->hasStarted() || !tween->isActive() ||
        &tween->owner_ != &owner()) {
        Log::error("Only a new tween that is in no sequence can be added to a sequence");
        return false;
    }
    return true;
}

void Sequence::place(double atTime, Tween& tween) {
    std::unique_ptr<Tween> owned = owner().release(&tween);
    if (!owned) return;
    owned->parent_ = this;
    // A nested tween's delay is an offset of its place; the sequence times it from then on.
    const double at = std::max(0.0, atTime) + owned->delay_;
    owned->delay_ = 0;
    owned->delayDone_ = true;
    // An endless tween would give the sequence no finite length, so inside one it plays once.
    if (owned->loops_ < 0) owned->loops_ = 1;
    // Remembers the place without the delay, so a joined tween lines up with the requested time
    // and adds only its own delay.
    lastPlacedAt_ = std::max(0.0, atTime);
    Item item;
    item.position = at;
    item.tween = std::move(owned);
    placeItem(std::move(item));
}

void Sequence::placeItem(Item item) {
    // Measured before the item is moved into the list.
    const double end = item.position + (item.tween ? item.tween->fullDuration() : 0);
    // Inserting after equal positions keeps items at the same time in the order they were added. A
    // callback appended before a tween therefore runs ahead of it.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.position,
                               [](double p, const Item& i) { return p < i.position; });
    items_.insert(at, std::move(item));
    setDuration(std::max(duration(), end));
}

Sequence& Sequence::append(Tween& tween) {
    if (canAdd(&tween)) place(duration(), tween);
    return *this;
}

Sequence& Sequence::prepend(Tween& tween) {
    if (!canAdd(&tween)) return *this;
    // Makes room for the delay as well: a delay of 0.5 and a length of 1 move the others by 1.5,
    // and the new tween runs from 0.5 to 1.5.
    const double shift = tween.delay_ + tween.fullDuration();
    for (auto& item : items_) item.position += shift;
    setDuration(duration() + shift);
    place(0, tween);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    if (canAdd(&tween)) place(lastPlacedAt_, tween);
    return *this;
}

Sequence& Sequence::insert(double atTime, Tween& tween) {
    if (canAdd(&tween)) place(atTime, tween);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    // A gap is no item, only added duration; the next append starts behind it.
    if (!hasStarted() && seconds > 0) setDuration(duration() + seconds);
    return *this;
}

Sequence& Sequence::prependInterval(double seconds) {
    if (hasStarted() || seconds <= 0) return *this;
    for (auto& item : items_) item.position += seconds;
    setDuration(duration() + seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    return insertCallback(duration(), std::move(fn));
}

Sequence& Sequence::insertCallback(double atTime, std::function<void()> fn) {
    if (hasStarted()) {
        Log::error("A sequence takes callbacks only before it starts");
        return *this;
    }
    Item item;
    item.position = std::max(0.0, atTime);
    item.callback = std::move(fn);
    placeItem(std::move(item));
    return *this;
}

double Sequence::loopEnd(std::int64_t loop) const {
    return isBackwardLoop(loopType(), loop) ? 0 : duration();
}

// Example with a restarting sequence of 2 seconds, last applied at 1.5 in loop 0 and now asked for
// 0.3 in loop 1: it plays forward to 2, rewinds the items, and plays from 0 to 0.3. Nothing
// between the two frames is skipped, even if several loops passed.
void Sequence::apply(double position, std::int64_t loop) {
    auto alive = [this] { return isActive() && !lostTarget(); };
    if (loop < appliedLoop_) {
        // Rewound by an outer sequence: back to the very start.
        playBackward(appliedPosition_, 0);
        appliedLoop_ = 0;
        appliedPosition_ = 0;
        if (!alive()) return;
    }
    // Finish every loop passed since the last frame in its own direction, then turn or restart.
    while (appliedLoop_ < loop) {
        const double end = loopEnd(appliedLoop_);
        if (isBackwardLoop(loopType(), appliedLoop_))
            playBackward(appliedPosition_, end);
        else
            playForward(appliedPosition_, end);
        if (!alive()) return;
        ++appliedLoop_;
        appliedPosition_ = end;
        // A yoyo turns round where it stands, so its items keep their state. Other loop types
        // start over, rewinding from last to first so that the earliest item is reset last.
        if (loopType() != LoopType::Yoyo) {
            for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
                it->fired = false;
                if (it->tween) it->tween->rewind();
            }
            if (!alive()) return;
            appliedPosition_ = 0;
        }
    }
    // On a backward loop the position counts from the far end: 0.5 into a loop of 2 seconds means
    // 1.5 on the timeline.
    const double target = isBackwardLoop(loopType(), loop) ? duration() - position : position;
    // Equality counts as forwards, so a callback at 0 fires on a first frame that has not advanced
    // yet.
    if (target >= appliedPosition_)
        playForward(appliedPosition_, target);
    else
        playBackward(appliedPosition_, target);
    appliedPosition_ = target;
}

void Sequence::playForward(double /*from*/, double to) {
    // By index: a callback may not add items (the sequence has started), but stay safe.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        // Relies on the sorted list: everything after this item lies later still.
        if (item.position > to + kTimeEpsilon) break;
        if (item.callback) {
            if (item.fired) continue;
            // Marked before the call, so that reaching this item again from within the callback
            // does not fire it twice. The function is copied first, which keeps it alive while it
            // runs.
            item.fired = true;
            auto call = item.callback;
            call();
        } else {
            Tween& t = *item.tween;
            if (t.killed_ || t.completed_) continue;
            t.gotoTime(to - item.position);
        }
        if (!isActive() || lostTarget()) return;
    }
}

// Walks from the last item to the first, so that where tweens overlap on a property the earlier
// one is applied last.
void Sequence::playBackward(double /*from*/, double to) {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.callback) {
            // Passed backwards: it fires again when the timeline next passes it forwards.
            if (item.position >= to - kTimeEpsilon) item.fired = false;
            continue;
        }
        Tween& t = *item.tween;
        if (!t.started_ || t.killed_) continue;
        // A tween that begins after the target time goes back to its own start.
        const double local = std::max(0.0, to - item.position);
        // Skips tweens that have not got beyond this point: one at 2 with 1 second elapsed is
        // taken back for a target of 2.5, but left alone for a target of 4.
        if (t.elapsed_ <= local) continue;
        t.gotoTime(local);
        if (!isActive() || lostTarget()) return;
    }
}

// One nested tween without its target is enough to make the whole sequence count as lost.
bool Sequence::lostTarget() const {
    if (Tween::lostTarget()) return true;
    for (const auto& item : items_)
        if (item.tween && item.tween->lostTarget()) return true;
    return false;
}

void Sequence::markKilled() {
    Tween::markKilled();
    for (auto& item : items_)
        if (item.tween && !item.tween->killed_) {
            // The flag is set before passing the call on, and tweens already killed are skipped,
            // so none is marked twice.
            item.tween->killed_ = true;
            item.tween->markKilled();
        }
}

}  // namespace engine
