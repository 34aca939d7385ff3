/*
 * Moves one tween through its delay, start, loops and end. tick() uses up the delay and hands the
 * time left to gotoTime(), which turns total elapsed time into a loop and a position, calls
 * apply() and then runs the callbacks. complete() takes the same route, so a tween that has not
 * begun is started before it jumps to its end. Callbacks other than onKill go through fire(), and
 * a false result means the caller must stop at once.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Frame times are sums of doubles: a tween due at 0.05 s must end on the frame that reads
// 0.05, not one frame later for a rounding error.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Tween::Tween(Tweens& owner, double duration) : owner_(owner) {
    setDuration(duration);
}

Tween::~Tween() = default;

Tween& Tween::setDelay(double seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(Ease curve) {
    ease_ = curve;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Any negative count is stored as -1 (forever) and 0 is raised to 1.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::setId(TweenId id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::setTarget(Trackable* target) {
    target_ = Ref<Trackable>(target);
    // Remembers that a target was given: once it is destroyed, target_ alone looks the same as one
    // never set.
    hasTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::setUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::setTimeScale(double factor) {
    timeScale_ = factor > 0 ? factor : 0;
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (killed_) return;
    if (parent_) {
        Log::error("A tween inside a sequence is killed with its sequence");
        return;
    }
    // For a finite tween complete() normally kills it already and the next call does nothing, so
    // onKill runs once. A forever loop ignores complete() and is ended by killNow().
    if (complete) this->complete();
    killNow(true);
}

void Tween::complete() {
    if (killed_ || parent_ || completed_) return;
    const double full = fullDuration();
    if (!std::isfinite(full)) return;
    delayDone_ = true;
    gotoTime(full);
}

void Tween::pause() {
    paused_ = true;
}

void Tween::play() {
    paused_ = false;
}

double Tween::duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    const double full = fullDuration();
    return std::isfinite(full) ? full : -1;
}

double Tween::fullDuration() const {
    // Three loops of 0.5 s give 1.5. A forever loop of zero length counts as 0 instead of
    // infinity, so it finishes on its first step.
    if (loops_ < 0) return duration_ > 0 ? std::numeric_limits<double>::infinity() : 0;
    return duration_ * loops_;
}

bool Tween::lostTarget() const {
    return hasTarget_ && !target_;
}

void Tween::markKilled() {
    markDead();
}

bool Tween::fire(const std::function<void()>& fn) {
    if (fn) {
        auto call = fn;  // the callback may replace itself
        call();
    }
    if (killed_) return false;
    if (lostTarget()) {
        // A nested tween only reports the loss; ending it is left to its sequence.
        if (!parent_) killNow(false);
        return false;
    }
    return true;
}

void Tween::tick(double dt) {
    if (killed_ || paused_) return;
    if (lostTarget()) {
        killNow(false);
        return;
    }
    dt *= timeScale_;
    if (!delayDone_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_ - kTimeEpsilon) return;
        // Time past the delay is carried into the tween: with a delay of 0.05 and 0.048 already
        // waited, a frame of 0.016 leaves 0.014 to play.
        dt = std::max(0.0, delayElapsed_ - delay_);
        delayDone_ = true;
    }
    gotoTime(elapsed_ + dt);
}

void Tween::gotoTime(double t) {
    if (killed_) return;
    // Start values are captured before onStart runs, and a kill in onStart returns before anything
    // is written.
    if (!started_) {
        started_ = true;
        startOrder_ = owner_.nextStartOrder();
        begin();
        if (!fire(onStart_)) return;
    }
    const double full = fullDuration();
    t = std::clamp(t, 0.0, full);
    const bool atEnd = std::isfinite(full) && t >= full - kTimeEpsilon;
    const std::int64_t loopCount = loops_ < 0 ? 1 : loops_;
    std::int64_t loop = 0;
    double position = 0;
    // The end is handled apart so that it rests on the last loop's final position: three loops of
    // 0.5 at t = 1.5 give loop 2, position 0.5, not loop 3, position 0. At t = 1.2 the other
    // branch gives loop 2, position 0.2.
    if (atEnd) {
        loop = loopCount - 1;
        position = duration_;
    } else if (duration_ > 0) {
        loop = static_cast<std::int64_t>(std::floor((t + kTimeEpsilon) / duration_));
        position = std::max(0.0, t - static_cast<double>(loop) * duration_);
    }
    const std::int64_t loopsBefore = completedLoops_;
    // Stored before apply() and the callbacks, so those read the new time and loop count.
    elapsed_ = t;
    completedLoops_ = atEnd ? loopCount : loop;
    if (!atEnd) completed_ = false;

    apply(position, loop);
    if (killed_) return;
    if (lostTarget()) {
        if (!parent_) killNow(false);
        return;
    }
    if (!fire(onUpdate_)) return;
    // Runs once per loop boundary crossed: with 0.5 s loops, a frame going from 0.4 to 1.2 fires
    // twice.
    for (std::int64_t i = loopsBefore; i < completedLoops_; ++i)
        if (!fire(onStepComplete_)) return;
    if (atEnd && !completed_) {
        completed_ = true;
        if (!fire(onComplete_)) return;
        // A nested tween stays alive after completing, because its sequence may rewind and replay
        // it.
        if (!parent_) killNow(true);
    }
}

void Tween::rewind() {
    // started_ stays set, so a replay neither captures start values again nor repeats onStart;
    // clearing completed_ lets onComplete run again.
    if (!started_ || killed_) return;
    elapsed_ = 0;
    completedLoops_ = 0;
    completed_ = false;
    apply(0, 0);
}

void Tween::killNow(bool runOnKill) {
    if (killed_) return;
    // Set before onKill runs, so a kill() made inside that callback returns immediately.
    killed_ = true;
    markKilled();
    if (runOnKill && onKill_) {
        auto call = onKill_;
        call();
    }
}

}  // namespace engine
