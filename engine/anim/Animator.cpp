/*
 * Runs a state machine that moves the current state's time, fires the events passed on the way,
 * takes transitions and writes keyed values to the object's parts. An update tries transitions
 * first, then advances time, then applies keys, so the looks match the state and time the frame
 * ended on. Event handlers run in the middle of this and may change the state. For that reason
 * enter counts entries_, and the code that fires events compares it with an earlier copy to drop
 * work meant for the old state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxExitsPerFrame = 16;
// A keyed colour at `t`: linear between the keys around it, held outside them.
Color colorAt(const std::vector<std::pair<float, Color>>& keys, float t) {
    // Needs at least one key, as front() on an empty list is undefined. With keys at 0 and 2 s, t
    // = 0.5 gives f = 0.25, a quarter of the way to the second colour.
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& [t0, a] = keys[i - 1];
        const auto& [t1, b] = keys[i];
        const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                a.a + (b.a - a.a) * f};
    }
    return keys.back().second;
}

// A keyed sprite at `t`: the last one keyed at or before it, else the first.
const std::string& spriteAt(const std::vector<std::pair<float, std::string>>& keys, float t) {
    // Sprites switch without blending: with keys at 0 and 0.5 s, t = 0.4 still gives the first.
    // The result refers into `keys` and lives only as long as they do.
    const std::string* held = &keys.front().second;
    for (const auto& [time, sprite] : keys)
        if (time <= t) held = &sprite;
    return *held;
}

}  // namespace

void Animator::awake() {
    // A controller set in code before waking wins over controllerPath.
    if (controller_ || controllerPath.empty()) return;
    // Without its controller the object stays still; the line says why.
    if (auto loaded = loadController(controllerPath); !loaded)
        Log::error("Animator on " + objectName() + ": " + loaded.error().message);
}

Status Animator::loadController(const std::string& path) {
    Resources* resources = engine().service<Resources>();
    if (!resources) {
        std::string message = "Animator on " + objectName() + ": no resources to load " + path;
        Log::error(message);
        return Error{message};
    }
    auto loaded = AnimatorController::load(*resources, path);
    if (!loaded) return loaded.error();
    // Path and controller change only after a successful load; a failed one leaves the animator
    // playing what it had.
    controllerPath = path;
    setController(*loaded);
    return {};
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Reset first, so that a null controller leaves no current state and update does nothing. Any
    // other controller enters its default state at once, raising onStateEntered from inside this
    // call.
    state_ = -1;
    if (controller_) enter(controller_->defaultState(), 0);
}

void Animator::setTrigger(const std::string& name) {
    // Triggers form a set: setting one twice before it is used counts once.
    triggers_.insert(name);
}

void Animator::resetTrigger(const std::string& name) {
    triggers_.erase(name);
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::play(std::string_view stateName, double normalizedTime) {
    const int index = controller_ ? controller_->find(stateName) : -1;
    if (index < 0) {
        Log::error("Animator on " + objectName() + ": no state named '" + std::string(stateName) +
                   "'");
        return false;
    }
    const double length = controller_->states()[index].length;
    // Negative fractions become 0, but those above 1 are kept: 1.5 in a looping 2 s state starts
    // at 3 s, halfway through the second loop.
    enter(index, std::max(0.0, normalizedTime) * length);
    return true;
}

std::string Animator::currentStateName() const {
    const auto* s = state();
    return s ? s->name : std::string();
}

double Animator::normalizedTime() const {
    const auto* s = state();
    if (!s) return 0;
    // A state without length counts as played through, which also avoids a division by zero. A
    // looping 2 s state at 5 s gives 2.5.
    return s->length > 0 ? time_ / s->length : 1;
}

const AnimatorController::State* Animator::state() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states()[state_];
}

void Animator::enter(int index, double time) {
    state_ = index;
    time_ = time;
    // Counts a return to the same state too, which a comparison of state_ would miss.
    ++entries_;
    const auto& s = controller_->states()[index];
    // Events before the entry point are not played; one at the entry point is.
    double local = time;
    if (s.loop && s.length > 0) local = std::fmod(time, s.length);
    // Entered at 0, the mark becomes -1, which fireEvents takes as nothing fired yet, so an event
    // at 0 s still plays.
    eventsUpTo_ = time > 0 ? local - kTimeEpsilon : -1;
    // Raised last because a handler may call play and enter another state; a field written after
    // this would overwrite that entry.
    onStateEntered.raise(s.name);
}

bool Animator::conditionsHold(const AnimatorController::Transition& t, bool atExit) const {
    // All conditions must hold together, and a transition that has none holds at once. One without
    // onExit can be taken in both passes, during the state and at its end.
    if (t.onExit && !atExit) return false;
    for (const auto& trigger : t.triggers)
        if (!triggers_.count(trigger)) return false;
    if (t.boolIs && getBool(t.boolIs->first) != t.boolIs->second) return false;
    if (!t.intName.empty()) {
        const int v = getInteger(t.intName);
        if (t.intEquals && v != *t.intEquals) return false;
        // Both bounds are strict: greater than 2 and less than 5 accepts 3 and 4.
        if (t.intGreater && v <= *t.intGreater) return false;
        if (t.intLess && v >= *t.intLess) return false;
    }
    return true;
}

bool Animator::takeTransition(bool atExit) {
    auto tryList = [&](const std::vector<AnimatorController::Transition>& list) {
        for (const auto& t : list) {
            if (!conditionsHold(t, atExit)) continue;
            // Only the triggers this transition names are used up; others stay set. They are
            // erased before enter, so a trigger set again by an onStateEntered handler is not
            // lost.
            for (const auto& trigger : t.triggers) triggers_.erase(trigger);
            enter(t.to, 0);
            return true;
        }
        return false;
    };
    return tryList(controller_->anyStateTransitions()) || tryList(state()->transitions);
}

void Animator::update() {
    if (!state()) return;
    hops_ = 0;
    takeTransition(false);
    const Clock& clock = engine().clock();
    advance((unscaled_ ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed_);
    if (!isDestroyed() && isActiveAndEnabled()) applyKeys();
}

void Animator::applyKeys() {
    const AnimatorController::State* s = state();
    if (!s || s->keys.empty()) return;
    // Brings the running time into the state: 5 s in a 2 s loop gives 1 s, and a state that does
    // not loop holds at its length. The epsilon counts a time just short of a loop's end as the
    // next loop's start, and the max stops that from giving a negative time.
    double t = time_;
    if (s->loop && s->length > 0)
        t = std::max(0.0, time_ - std::floor(time_ / s->length + kTimeEpsilon) * s->length);
    else
        t = std::min(t, s->length);
    using P = AnimatorController::KeyedProperty;
    // Keys apply in list order, so the later of two on the same property wins; a Color key also
    // overwrites the alpha set by an earlier Alpha key.
    for (const AnimatorController::Key& key : s->keys) {
        Object* part = key.part.empty() ? object() : object()->find(key.part);
        if (!part) continue;
        const float v = key.curve.empty() ? 0 : key.curve.evaluate(static_cast<float>(t));
        Transform& tr = part->transform();
        switch (key.property) {
            case P::X:
                tr.anchoredPosition.x = v;
                break;
            case P::Y:
                tr.anchoredPosition.y = v;
                break;
            case P::Scale:
                tr.localScale.x = tr.localScale.y = v;
                break;
            case P::ScaleX:
                tr.localScale.x = v;
                break;
            case P::ScaleY:
                tr.localScale.y = v;
                break;
            case P::Rotation:
                tr.localEulerAngles.z = v;
                break;
            case P::Alpha:
                if (auto* g = part->getComponent<Graphic>()) g->color.a = v;
                break;
            case P::Color:
                if (auto* g = part->getComponent<Graphic>())
                    g->color = colorAt(key.colors, static_cast<float>(t));
                break;
            case P::Sprite:
                if (auto* image = part->getComponent<Image>()) {
                    const std::string& sprite = spriteAt(key.sprites, static_cast<float>(t));
                    // Without this test the sprite would be dropped every frame, not just when the
                    // path changes.
                    if (image->spritePath != sprite) {
                        image->spritePath = sprite;
                        image->sprite = nullptr;
                    }
                }
                break;
        }
    }
}

void Animator::advance(double dt) {
    const auto& s = *state();
    const std::uint64_t entry = entries_;
    const double length = s.length;
    const double before = time_;
    time_ += dt * s.speed;
    if (s.loop && length > 0) {
        const auto loopBefore = static_cast<long long>(std::floor(before / length + kTimeEpsilon));
        const auto loopNow = static_cast<long long>(std::floor(time_ / length + kTimeEpsilon));
        const double local = std::max(0.0, time_ - static_cast<double>(loopNow) * length);
        if (loopNow == loopBefore) {
            fireEvents(eventsUpTo_, local);
        } else {
            // A long frame may span several loops. In a 2 s loop going from 1.5 to 6.5 s, this
            // call finishes the first loop, the for loop plays two whole ones, and the last call
            // covers 0 to 0.5 s.
            fireEvents(eventsUpTo_, length);
            for (long long k = loopBefore + 1; k < loopNow && entries_ == entry; ++k)
                fireEvents(-1, length);
            if (entries_ == entry) fireEvents(-1, local);
        }
        // If a handler changed the state, enter has already set this mark for the new one and it
        // must stay.
        if (entries_ == entry) eventsUpTo_ = local;
    } else {
        // Events stop at the length while time_ runs on past it; the carry below needs that
        // excess.
        const double upTo = std::min(time_, length);
        fireEvents(eventsUpTo_, upTo);
        if (entries_ == entry) eventsUpTo_ = upTo;
    }
    if (entries_ != entry || isDestroyed() || !isActiveAndEnabled()) return;
    // A state that has played through leaves by an exit transition; the next state's time
    // begins where this one ended, so the timing of a chain does not drift by frames.
    // (A ring of empty states would hop forever: a frame takes a bounded number of exits.)
    if (time_ >= length - kTimeEpsilon && ++hops_ <= kMaxExitsPerFrame) {
        // Going from 1.9 to 2.1 s in a 2 s state carries 0.1 s over. If the state had ended
        // earlier, only this frame's share counts: 3.0 to 3.1 s also carries 0.1 s, not 1.1 s.
        const double carry = time_ - std::max(before, length);
        // `s` is still the state just left. Dividing by its speed undoes the scaling above before
        // the next state applies its own: 0.1 s at speed 2 becomes 0.05 s. The lower bound avoids
        // a division by zero.
        if (takeTransition(true)) advance(std::max(0.0, carry) / std::max(s.speed, 1e-9));
    }
}

void Animator::fireEvents(double after, double upTo) {
    const auto& s = *state();
    const std::uint64_t entry = entries_;
    for (const auto& e : s.events) {
        // The start is exclusive and the end inclusive, so back-to-back ranges do not fire an
        // event twice. A negative `after` skips nothing, which lets an event at 0 s play in each
        // new loop.
        if (e.time <= after + kTimeEpsilon && after >= 0) continue;
        // Stopping here relies on the events being in rising time order.
        if (e.time > upTo + kTimeEpsilon) break;
        dispatch(e);
        // A handler may change the state or switch this animator off: the rest waits.
        if (entries_ != entry || isDestroyed() || !isActiveAndEnabled()) return;
    }
}

void Animator::dispatch(const AnimatorController::Event& e) {
    Object* o = object();
    bool handled = o->sendMessage(e.function, e.param);
    if (!handled) {
        // Bound methods are tried only when no message handler took the event. The loop runs over
        // a copy of references because a called method may add or remove components, and the null
        // test passes over those destroyed meanwhile.
        std::vector<Ref<Component>> components;
        for (const auto& c : o->components()) components.emplace_back(c.get());
        for (auto& c : components)
            if (c && c->hasMethod(e.function)) {
                // A bound method is called without the event's parameter, and every component that
                // has the method gets the call.
                c->callMethod(e.function);
                handled = true;
            }
    }
    // The insertion succeeds only once per function name, so an event in a looping state is
    // reported a single time by this animator.
    if (!handled && unheard_.insert(e.function).second)
        Log::error("Animator on " + objectName() + ": animation event '" + e.function +
                   "' has no receiver");
}

}  // namespace engine
