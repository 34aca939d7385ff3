#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/anim/TweenId.h"
#include "engine/core/Ref.h"

namespace engine {

class Tweens;
class Sequence;

// How a looping tween starts its next loop: from the start again, back the way it came, or
// from where the last loop ended (by the same change).
enum class LoopType { Restart, Yoyo, Incremental };

// One timed animation run by the Tweens service: a property tween or a sequence of them.
// Settings take effect when made before the tween starts (after its delay); the tween starts
// on the first frame after it was made. Hold a tween as Ref<Tween>: it reads none once the
// tween is killed or has completed.
class Tween : public Trackable {
  public:
    ~Tween() override;

    // --- settings ---
    Tween& setDelay(double seconds);
    Tween& setEase(Ease curve);
    // `loops` full plays (1 = no loop; -1 = forever).
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setId(TweenId id);
    // The tween dies with its target, silently: no callback runs once the target is destroyed.
    Tween& setTarget(Trackable* target);
    // True: runs on real time, unaffected by the clock's time scale.
    Tween& setUpdate(bool unscaledTime);
    // This tween's own speed factor (2 = twice as fast).
    Tween& setTimeScale(double factor);

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& onComplete(std::function<void()> fn);      // once, at the end of the last loop
    Tween& onKill(std::function<void()> fn);

    // --- control (top-level tweens; a sequence controls the tweens inside it) ---
    // Stops the tween; with `complete`, it first jumps to its end (onComplete runs).
    void kill(bool complete = false);
    // Jumps to the end and runs onComplete. Does nothing for a tween that loops forever.
    void complete();
    void pause();
    void play();

    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool isComplete() const { return completed_; }
    bool isNested() const { return parent_ != nullptr; }
    bool hasStarted() const { return started_; }

    // One loop's length; with `includeLoops` all loops (negative when it loops forever).
    double duration(bool includeLoops = false) const;
    // Seconds played since the delay ended, over all loops.
    double elapsed() const { return elapsed_; }
    int completedLoops() const { return static_cast<int>(completedLoops_); }
    double delay() const { return delay_; }
    Ease easeCurve() const { return ease_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    const TweenId& id() const { return id_; }
    Trackable* target() const { return target_.get(); }
    bool isUnscaled() const { return unscaled_; }
    double timeScale() const { return timeScale_; }

  protected:
    Tween(Tweens& owner, double duration);

    // Writes the state at `position` seconds into loop `loop` (counted from 0).
    virtual void apply(double position, std::int64_t loop) = 0;
    // Runs once when the tween starts, before onStart: start values are captured here.
    virtual void begin() {}
    // True when a target this tween writes to was destroyed.
    virtual bool lostTarget() const;
    // Marks this tween (and whatever it holds) dead for handles.
    virtual void markKilled();

    Tweens& owner() const { return owner_; }
    void setDuration(double d) { duration_ = d < 0 ? 0 : d; }
    bool hasTarget() const { return hasTarget_; }
    // True when a sequence plays this tween backwards (the second half of a yoyo loop).
    static bool isBackwardLoop(LoopType type, std::int64_t loop) {
        return type == LoopType::Yoyo && loop % 2 != 0;
    }

  private:
    friend class Tweens;
    friend class Sequence;

    // Seconds of all loops; infinity when looping forever.
    double fullDuration() const;
    // One frame of a top-level tween.
    void tick(double dt);
    // Moves to `t` seconds after the delay: starts, writes and runs the callbacks.
    void gotoTime(double t);
    // Back to the start for a sequence's next loop, without callbacks.
    void rewind();
    void killNow(bool runOnKill);
    // Runs a callback; false when the tween was killed by it (or its target died).
    bool fire(const std::function<void()>& fn);

    Tweens& owner_;
    Sequence* parent_ = nullptr;
    double duration_ = 0;
    double delay_ = 0;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    double timeScale_ = 1;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TweenId id_;
    Ref<Trackable> target_;
    bool hasTarget_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool delayDone_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    std::int64_t completedLoops_ = 0;
    std::int64_t createdFrame_ = -1;  // made during this frame: first played on the next one
    std::uint64_t createdOrder_ = 0;
    std::uint64_t startOrder_ = 0;  // later starts write later in a frame, so they win
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
