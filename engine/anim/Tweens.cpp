/*
 * Owns the top-level tweens of an engine and advances them once per frame from a hook in the
 * animation phase. New tweens enter through adopt, and release hands one out again. The bulk calls
 * by id or target first collect their matches, then act on each, so callbacks can change the list
 * meanwhile. Killing only marks a tween; the memory goes at the end of an update pass.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"

namespace engine {

Tweens::Tweens(Engine& engine) : engine_(engine) {}

Tweens::~Tweens() = default;

Tweens& Tweens::of(Engine& engine) {
    if (Tweens* existing = engine.service<Tweens>()) return *existing;
    auto service = std::make_shared<Tweens>(engine);
    // The hook holds a weak reference, so it does not keep the service alive and does nothing once
    // the service is gone.
    std::weak_ptr<Tweens> weak = service;
    engine.addFrameHook(FramePhase::Animation, [weak] {
        if (auto s = weak.lock()) s->update();
    });
    return *engine.services().set<Tweens>(std::move(service));
}

Sequence& Tweens::sequence() {
    return add(std::make_unique<Sequence>(*this));
}

void Tweens::adopt(std::unique_ptr<Tween> tween) {
    tween->createdOrder_ = ++createCounter_;
    // Outside a frame the stamp stays -1, so the tween can play in the very next pass.
    if (engine_.inFrame()) tween->createdFrame_ = engine_.clock().frameCount();
    tweens_.push_back(std::move(tween));
}

// Passes ownership to the caller without killing the tween; null when it is not in the list. The
// object itself does not move, so pointers collected by a running pass still point to it.
std::unique_ptr<Tween> Tweens::release(Tween* tween) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(),
                           [tween](const auto& t) { return t.get() == tween; });
    if (it == tweens_.end()) return nullptr;
    std::unique_ptr<Tween> owned = std::move(*it);
    tweens_.erase(it);
    return owned;
}

// Skips killed tweens and those inside a sequence, so a sequence counts as one. Paused tweens are
// included.
std::vector<Tween*> Tweens::matching(const std::function<bool(const Tween&)>& pred) const {
    std::vector<Tween*> out;
    for (const auto& t : tweens_)
        if (!t->killed_ && !t->parent_ && pred(*t)) out.push_back(t.get());
    return out;
}

int Tweens::kill(const TweenId& id, bool complete) {
    if (id.empty()) return 0;
    auto found = matching([&](const Tween& t) { return t.id() == id; });
    for (Tween* t : found) t->kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::kill(const Trackable* target, bool complete) {
    if (!target) return 0;
    auto found = matching([&](const Tween& t) { return t.target() == target; });
    for (Tween* t : found) t->kill(complete);
    return static_cast<int>(found.size());
}

int Tweens::killAll(bool complete) {
    auto found = matching([](const Tween&) { return true; });
    for (Tween* t : found) t->kill(complete);
    return static_cast<int>(found.size());
}

// The count is of matches, including forever-looping tweens that complete leaves running.
int Tweens::complete(const TweenId& id) {
    if (id.empty()) return 0;
    auto found = matching([&](const Tween& t) { return t.id() == id; });
    for (Tween* t : found) t->complete();
    return static_cast<int>(found.size());
}

int Tweens::complete(const Trackable* target) {
    if (!target) return 0;
    auto found = matching([&](const Tween& t) { return t.target() == target; });
    for (Tween* t : found) t->complete();
    return static_cast<int>(found.size());
}

int Tweens::pause(const TweenId& id) {
    auto found = matching([&](const Tween& t) { return !id.empty() && t.id() == id; });
    for (Tween* t : found) t->pause();
    return static_cast<int>(found.size());
}

int Tweens::play(const TweenId& id) {
    auto found = matching([&](const Tween& t) { return !id.empty() && t.id() == id; });
    for (Tween* t : found) t->play();
    return static_cast<int>(found.size());
}

bool Tweens::isTweening(const TweenId& id) const {
    return !id.empty() && !matching([&](const Tween& t) { return t.id() == id; }).empty();
}

bool Tweens::isTweening(const Trackable* target) const {
    return target && !matching([&](const Tween& t) { return t.target() == target; }).empty();
}

int Tweens::activeCount() const {
    return static_cast<int>(matching([](const Tween&) { return true; }).size());
}

void Tweens::update() {
    // A callback that calls update again returns here; a nested pass would otherwise reach compact
    // and free tweens still running.
    if (updating_) return;
    updating_ = true;
    // Started tweens in the order they started, then those still waiting in the order made.
    constexpr auto kWaiting = std::numeric_limits<std::uint64_t>::max() / 2;
    // A started tween with start order 7 gets key 7; a waiting one made third gets half the
    // maximum plus 3, so it sorts later. Halving leaves room for the addition without wrapping.
    auto key = [&](const std::unique_ptr<Tween>& t) {
        return t->started_ ? t->startOrder_ : kWaiting + t->createdOrder_;
    };
    std::stable_sort(tweens_.begin(), tweens_.end(),
                     [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // Callbacks may add or release tweens, which would invalidate iterators into the list, so the
    // pass walks a copy of the pointers. Tweens added meanwhile are not in it.
    std::vector<Tween*> frame;
    frame.reserve(tweens_.size());
    for (auto& t : tweens_) frame.push_back(t.get());

    const Clock& clock = engine_.clock();
    for (Tween* t : frame) {
        // A callback earlier in this pass may have killed it or put it in a sequence.
        if (t->killed_ || t->parent_ || t->createdFrame_ == clock.frameCount()) continue;
        t->tick(t->unscaled_ ? clock.unscaledDeltaTime() : clock.deltaTime());
    }
    updating_ = false;
    compact();
}

void Tweens::compact() {
    // Memory goes only after a pass: a tween killed from its own callback is still on the stack.
    std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
}

}  // namespace engine
