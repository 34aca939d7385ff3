#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationState;

// One animation played (or queued) on a track of an AnimationState. Its listeners are called
// before the state's. It is freed once it has ended: hold it as Ref<TrackEntry>.
class TrackEntry : public Trackable {
  public:
    const SkeletonData::Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Before it plays: seconds still to wait (the first entry of a track) or the previous
    // entry's track time at which it takes over (a queued entry).
    double delay() const { return delay_; }
    // Seconds played, over all loops.
    double trackTime() const { return trackTime_; }
    // Where in the animation it is: wraps when looping, rests on the last frame otherwise.
    double animationTime() const;
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Played through at least once.
    bool isComplete() const;
    TrackEntry* next() const { return next_.get(); }

    engine::Event<TrackEntry&> onStart;
    engine::Event<TrackEntry&> onInterrupt;
    engine::Event<TrackEntry&> onEnd;
    engine::Event<TrackEntry&> onComplete;  // at the end of every loop
    engine::Event<TrackEntry&, const SkeletonData::Event&> onEvent;

    TrackEntry(const SkeletonData::Animation& animation, int track, bool loop)
        : animation_(&animation), track_(track), loop_(loop) {}

  private:
    friend class AnimationState;

    const SkeletonData::Animation* animation_;
    int track_;
    bool loop_;
    double delay_ = 0;
    double trackTime_ = 0;
    double timeScale_ = 1;
    double eventsUpTo_ = -1;  // animation events at or before this time have fired this loop
    bool completeFired_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;
};

}  // namespace engine
