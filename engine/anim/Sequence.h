#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

// Tweens and callbacks placed on one timeline. A tween added here is taken over by the
// sequence: its delay becomes an offset of its place, a forever-loop plays once, and its own
// speed and time mode give way to the sequence's. Each nested tween reads its start value
// when the timeline reaches it, so a chain (shrink, then grow from there) starts every step
// from where the last one ended. Tweens can be added only before the sequence starts.
// Sequence time runs linearly (the ease setting is not used); Incremental loops restart.
class Sequence : public Tween {
  public:
    explicit Sequence(Tweens& owner) : Tween(owner, 0) {}
    ~Sequence() override;

    // After everything placed so far.
    Sequence& append(Tween& tween);
    // At the start, moving everything placed so far later by its length.
    Sequence& prepend(Tween& tween);
    // At the same time as the last tween appended, prepended, joined or inserted.
    Sequence& join(Tween& tween);
    // At `atTime` seconds into the timeline.
    Sequence& insert(double atTime, Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& prependInterval(double seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(double atTime, std::function<void()> fn);

  protected:
    void apply(double position, std::int64_t loop) override;
    bool lostTarget() const override;
    void markKilled() override;

  private:
    struct Item {
        double position = 0;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    bool canAdd(const Tween* tween) const;
    void place(double atTime, Tween& tween);
    void placeItem(Item item);
    void playForward(double from, double to);
    void playBackward(double from, double to);
    // The end of loop `loop` in the direction it plays.
    double loopEnd(std::int64_t loop) const;

    std::vector<Item> items_;  // by position; ties in the order they were placed
    double lastPlacedAt_ = 0;
    std::int64_t appliedLoop_ = 0;
    double appliedPosition_ = 0;
};

}  // namespace engine
