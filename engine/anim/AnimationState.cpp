/*
 * Advances the entry on each track and turns what happens to it into queued notices. Calls that
 * start or clear entries change the track slots and queue notices, and only then drain the queue,
 * the one place where handlers run. A handler may therefore call back in: its nested drain returns
 * at once and the outer loop picks up the new notices. Track time keeps growing over loops, and
 * the position inside a loop is worked out from it when needed.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Track times are sums of frame times: a 1 s animation completes on the frame that reads 1 s.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

double TrackEntry::animationTime() const {
    const double length = animation_->length;
    if (!loop_) return std::min(trackTime_, length);
    // With length 1 and a summed time of 0.9999999999 the slack counts the loop as finished; the
    // remainder is then slightly negative, which the clamp below turns into 0.
    const double loops = std::floor(trackTime_ / length + kTimeEpsilon);
    return std::max(0.0, trackTime_ - loops * length);
}

bool TrackEntry::isComplete() const {
    return trackTime_ >= animation_->length - kTimeEpsilon;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::setData(std::shared_ptr<const SkeletonData> data) {
    tracks_.clear();
    notices_.clear();
    data_ = std::move(data);
}

bool AnimationState::hasAnimation(std::string_view name) const {
    return data_ && data_->find(name);
}

TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].get();
}

std::shared_ptr<TrackEntry> AnimationState::make(int track, std::string_view name, bool loop) {
    const SkeletonData::Animation* animation = data_ ? data_->find(name) : nullptr;
    if (!animation || track < 0) {
        Log::error("Skeleton " + (data_ ? data_->name() : std::string("(none)")) +
                   ": no animation named '" + std::string(name) + "' for track " +
                   std::to_string(track));
        return nullptr;
    }
    // Grows the list with empty slots, so callers can index tracks_[track] without a check once an
    // entry comes back.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    return std::make_shared<TrackEntry>(*animation, track, loop);
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    auto entry = make(track, name, loop);
    if (!entry) return nullptr;
    if (auto current = tracks_[track]) {
        // Queued entries that never started are released here without any notice.
        current->next_ = nullptr;
        notify(Kind::Interrupt, current);
        endEntry(current);
    }
    tracks_[track] = entry;
    notify(Kind::Start, entry);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop,
                                         double delay) {
    auto entry = make(track, name, loop);
    if (!entry) return nullptr;
    TrackEntry* last = tracks_[track].get();
    while (last && last->next_) last = last->next_.get();
    if (!last) {
        tracks_[track] = entry;
        entry->delay_ = std::max(0.0, delay);
        notify(Kind::Start, entry);
        drain();
        return entry.get();
    }
    if (delay <= 0) {
        // Counted from the moment the last entry completes: its next loop end when looping.
        const double length = last->animation_->length;
        // Looping with length 2 at track time 3: completes = 2 * (1 + 1) = 4, so a delay of -0.5
        // gives 3.5 on the last entry's clock. A non-looping entry already past its end counts as
        // completing now, and the new one takes over on the next update.
        double completes = last->trackTime_;
        if (last->loop_)
            completes = length * (1 + std::floor(last->trackTime_ / length + kTimeEpsilon));
        else if (last->trackTime_ < length)
            completes = length;
        delay = std::max(0.0, delay + completes);
    }
    entry->delay_ = delay;
    last->next_ = entry;
    return entry.get();
}

void AnimationState::clearTrack(int track) {
    clearTrackQuietly(track);
    drain();
}

// Delivery waits until all tracks are cleared, so the first End handler finds none still playing.
void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrackQuietly(static_cast<int>(i));
    drain();
}

void AnimationState::clearTrackQuietly(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    auto current = std::move(tracks_[track]);
    tracks_[track] = nullptr;
    if (!current) return;
    current->next_ = nullptr;
    endEntry(current);
}

void AnimationState::update(double seconds) {
    seconds *= timeScale;
    if (seconds < 0) seconds = 0;
    // No handler runs during this loop, so the track list cannot change under it.
    for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(i, seconds);
    drain();
}

void AnimationState::advanceTrack(size_t track, double seconds) {
    std::shared_ptr<TrackEntry> current = tracks_[track];
    if (!current) return;
    double d = seconds * current->timeScale_;
    if (current->delay_ > 0) {
        current->delay_ -= d;
        if (current->delay_ > kTimeEpsilon) return;
        // A delay of 0.1 met by a step of 0.25 leaves 0.15 to play.
        d = std::max(0.0, -current->delay_);
        current->delay_ = 0;
    }
    // Each pass may hand over to the queued entry, so several short ones can start in one update.
    while (current) {
        std::shared_ptr<TrackEntry> next = current->next_;
        if (next && current->trackTime_ + d >= next->delay_ - kTimeEpsilon) {
            const double used = std::max(0.0, next->delay_ - current->trackTime_);
            play(current, current->trackTime_ + used);
            // The leftover goes back to unscaled time before the next entry applies its own scale.
            // With track time 0.9, the next due at 1.0, d = 0.3 and scales 1 and 2, used is 0.1,
            // rest is 0.2 and the next entry plays 0.4.
            const double rest = current->timeScale_ > 0 ? (d - used) / current->timeScale_ : 0;
            current->next_ = nullptr;
            // Its delay was measured on the old entry's clock; left in place, the next update
            // would treat it as a wait still to be served.
            next->delay_ = 0;
            tracks_[track] = next;
            endEntry(current);
            notify(Kind::Start, next);
            current = next;
            d = std::max(0.0, rest) * next->timeScale_;
            continue;
        }
        play(current, current->trackTime_ + d);
        break;
    }
}

void AnimationState::play(const std::shared_ptr<TrackEntry>& entry, double to) {
    const double from = entry->trackTime_;
    entry->trackTime_ = to;
    const double length = entry->animation_->length;
    if (!entry->loop_) {
        const double upTo = std::min(to, length);
        fireEvents(entry, entry->eventsUpTo_, upTo);
        entry->eventsUpTo_ = upTo;
        if (!entry->completeFired_ && to >= length - kTimeEpsilon) {
            entry->completeFired_ = true;
            notify(Kind::Complete, entry);
        }
        return;
    }
    // From 0.8 to 3.2 with length 1: the tail after 0.8 and a Complete, two whole loops with a
    // Complete each, then the new loop up to 0.2.
    const auto loopBefore = static_cast<long long>(std::floor(from / length + kTimeEpsilon));
    const auto loopNow = static_cast<long long>(std::floor(to / length + kTimeEpsilon));
    const double local = std::max(0.0, to - static_cast<double>(loopNow) * length);
    if (loopNow == loopBefore) {
        fireEvents(entry, entry->eventsUpTo_, local);
    } else {
        fireEvents(entry, entry->eventsUpTo_, length);
        notify(Kind::Complete, entry);
        for (long long k = loopBefore + 1; k < loopNow; ++k) {
            fireEvents(entry, -1, length);
            notify(Kind::Complete, entry);
        }
        fireEvents(entry, -1, local);
    }
    entry->eventsUpTo_ = local;
}

void AnimationState::fireEvents(const std::shared_ptr<TrackEntry>& entry, double after,
                                double upTo) {
    for (const auto& e : entry->animation_->events) {
        // The range leaves out `after` and takes in `upTo`, so an event on the border of two
        // frames fires once. A negative `after` lets an event at time 0 through. The break below
        // needs events in rising time.
        if (after >= 0 && e.time <= after + kTimeEpsilon) continue;
        if (e.time > upTo + kTimeEpsilon) break;
        notify(Kind::AnimationEvent, entry, &e);
    }
}

// Outside delivery nothing is removed, so a Complete queued during the same update still goes out
// before End.
void AnimationState::endEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Ended by a handler while its notices still wait: the ones after this point are dropped.
    if (draining_)
        notices_.erase(
            std::remove_if(
                notices_.begin() + static_cast<long>(drainIndex_) + 1, notices_.end(),
                [&](const Notice& n) { return n.entry == entry && n.kind != Kind::End; }),
            notices_.end());
    notify(Kind::End, entry);
}

void AnimationState::notify(Kind kind, const std::shared_ptr<TrackEntry>& entry,
                            const SkeletonData::Event* event) {
    notices_.push_back({kind, entry, event});
}

void AnimationState::drain() {
    if (draining_) return;
    draining_ = true;
    for (drainIndex_ = 0; drainIndex_ < notices_.size(); ++drainIndex_) {
        // The copy is needed because queueing can move the vector's storage; its shared pointer
        // also keeps e valid while handlers run.
        Notice n = notices_[drainIndex_];  // handlers may queue more
        TrackEntry& e = *n.entry;
        if (e.ended_) continue;
        switch (n.kind) {
            case Kind::Start:
                e.onStart.raise(e);
                onStart.raise(e);
                break;
            case Kind::Interrupt:
                e.onInterrupt.raise(e);
                onInterrupt.raise(e);
                break;
            case Kind::End:
                // Set before the handlers run, so notices for this entry further down the queue
                // are skipped by the check above.
                e.ended_ = true;
                e.onEnd.raise(e);
                onEnd.raise(e);
                break;
            case Kind::Complete:
                e.onComplete.raise(e);
                onComplete.raise(e);
                break;
            case Kind::AnimationEvent:
                e.onEvent.raise(e, *n.event);
                onEvent.raise(e, *n.event);
                break;
        }
    }
    notices_.clear();
    draining_ = false;
}

}  // namespace engine
