#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/PropertyTween.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"

namespace engine {

class Engine;

// Runs every tween of an engine once a frame, after delayed calls and sequences. Tweens that
// started later write later in the frame, so when two drive one property the one started
// last wins each frame (both still run to their end and complete).
class Tweens {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The engine's tween service, registered (and hooked into the frame) on first use.
    static Tweens& of(Engine& engine);

    Engine& engine() const { return engine_; }

    // A tween of any property through a getter and a setter. Pass a target with setTarget()
    // so that the tween dies with whatever the setter writes to.
    template <class T>
    PropertyTween<T>& to(typename PropertyTween<T>::Getter getter,
                         typename PropertyTween<T>::Setter setter, T end, double duration) {
        return add(std::make_unique<PropertyTween<T>>(*this, std::move(getter), std::move(setter),
                                                      end, duration));
    }
    Sequence& sequence();
    // Takes a tween made elsewhere (a special kind of tween) into the service.
    template <class T>
    T& add(std::unique_ptr<T> tween) {
        T& ref = *tween;
        adopt(std::move(tween));
        return ref;
    }

    // Kill or complete the top-level tweens with this id or target; answer how many.
    int kill(const TweenId& id, bool complete = false);
    int kill(const Trackable* target, bool complete = false);
    int killAll(bool complete = false);
    int complete(const TweenId& id);
    int complete(const Trackable* target);
    int pause(const TweenId& id);
    int play(const TweenId& id);
    bool isTweening(const TweenId& id) const;
    bool isTweening(const Trackable* target) const;
    // Live top-level tweens (those inside sequences are counted with their sequence).
    int activeCount() const;

    // One frame: advances every tween by the frame's scaled or real time.
    void update();

    // For sequences: hands over a top-level tween; none when it is not one of ours.
    std::unique_ptr<Tween> release(Tween* tween);
    std::uint64_t nextStartOrder() { return ++startCounter_; }

  private:
    void adopt(std::unique_ptr<Tween> tween);
    std::vector<Tween*> matching(const std::function<bool(const Tween&)>& pred) const;
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t startCounter_ = 0;
    std::uint64_t createCounter_ = 0;
    bool updating_ = false;
};

}  // namespace engine
