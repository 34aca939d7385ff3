#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

namespace engine {

// Plays a skeleton's animations on numbered tracks. Each track has a current entry and a
// queue. A non-looping animation rests on its last frame once complete, until replaced or
// cleared; a queued one takes over when its delay falls due, keeping the time left over, so
// a chain keeps its timing on the clock. Notifications are delivered after the state has
// changed, in order: a handler may set, add or clear animations (its own changes are
// delivered after the ones already waiting). An entry's notifications stop at its end.
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    const SkeletonData* data() const { return data_.get(); }
    // Clears every track silently and plays animations of this data from now on.
    void setData(std::shared_ptr<const SkeletonData> data);
    bool hasAnimation(std::string_view name) const;

    // Replaces whatever the track plays (interrupt and end for it) and drops its queue. None
    // (logged) for an unknown animation.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track. A delay above 0 counts from the start of that
    // entry; 0 or less is added to the moment it completes (its next loop end when looping).
    // On an empty track the animation starts after `delay`.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, double delay = 0);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* current(int track) const;

    double timeScale = 1;

    // Advances every track by `seconds` of game time.
    void update(double seconds);

    engine::Event<TrackEntry&> onStart;
    engine::Event<TrackEntry&> onInterrupt;
    engine::Event<TrackEntry&> onEnd;
    engine::Event<TrackEntry&> onComplete;
    engine::Event<TrackEntry&, const SkeletonData::Event&> onEvent;

  private:
    enum class Kind { Start, Interrupt, End, Complete, AnimationEvent };
    struct Notice {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonData::Event* event = nullptr;
    };

    std::shared_ptr<TrackEntry> make(int track, std::string_view name, bool loop);
    void advanceTrack(size_t track, double seconds);
    // Plays `entry` from its track time to `to`: animation events and loop ends.
    void play(const std::shared_ptr<TrackEntry>& entry, double to);
    void fireEvents(const std::shared_ptr<TrackEntry>& entry, double after, double upTo);
    void endEntry(const std::shared_ptr<TrackEntry>& entry);
    void clearTrackQuietly(int track);
    void notify(Kind kind, const std::shared_ptr<TrackEntry>& entry,
                const SkeletonData::Event* event = nullptr);
    void drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Notice> notices_;
    bool draining_ = false;
    size_t drainIndex_ = 0;  // the notice being delivered
};

}  // namespace engine
