/*
 * Gives a component its on/off switch, named methods, messages, delayed calls and sequences. Bound
 * methods and message handlers live in the component itself, while timed work is handed to the
 * engine's scheduler with this component as its key. The scheduler and the stage are both reached
 * through the owning object, and the plain accessors dereference that owner unchecked, so they
 * need a component that is already attached.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const {
    return object_->engine();
}
Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::objectName() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return isAlive() && enabled_ && object_ && object_->activeInHierarchy();
}

// The flag is stored even while the object is inactive, but the stage hears of it only when the
// object is active in the hierarchy. Setting the current value again does nothing.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || !isAlive()) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->stage().showComponent(this);
    else
        object_->stage().hideComponent(this);
}

void Component::bindMethod(std::string name, std::function<void()> fn) {
    // Rebinding replaces the function in place, so a name occurs at most once and the lookups can
    // stop at the first match.
    for (auto& [n, f] : methods_)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(fn));
}

bool Component::hasMethod(std::string_view name) const {
    return std::any_of(methods_.begin(), methods_.end(), [&](auto& m) { return m.first == name; });
}

void Component::callMethod(std::string_view name) {
    for (auto& [n, f] : methods_)
        if (n == name) {
            auto fn = f;  // the method may rebind itself
            fn();
            return;
        }
    Log::error("Trying to Invoke method: " + objectName() + "." + std::string(name) +
               " couldn't be called.");
}

void Component::invoke(std::string name, double delay) {
    if (!isAlive()) return;
    engine().scheduler().invoke(this, std::move(name), delay, 0);
}

// A period of zero or less becomes 0, the value invoke passes, so a period of -1 schedules the
// same thing as a plain invoke.
void Component::invokeRepeating(std::string name, double firstDelay, double period) {
    if (!isAlive()) return;
    engine().scheduler().invoke(this, std::move(name), firstDelay, period > 0 ? period : 0);
}

void Component::cancelInvoke(std::string_view name) {
    engine().scheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    engine().scheduler().cancelInvokes(this);
}
bool Component::isInvoking(std::string_view name) const {
    return object_->engine().scheduler().isInvoking(this, name);
}
bool Component::isInvoking() const {
    return object_->engine().scheduler().isInvoking(this);
}

SequenceId Component::startCoroutine(Co body) {
    return startCoroutine(std::string(), std::move(body));
}

// Returns 0 when refused. A fresh body starts suspended, so it is then destroyed with the
// parameter before any of it has run.
SequenceId Component::startCoroutine(std::string name, Co body) {
    if (!object_ || !object_->activeInHierarchy()) {
        Log::error("Coroutine '" + name + "' couldn't be started because the game object '" +
                   (object_ ? object_->name() : std::string()) + "' is inactive!");
        return 0;
    }
    return engine().scheduler().start(this, std::move(name), std::move(body));
}

void Component::stopCoroutine(std::string_view name) {
    engine().scheduler().stop(this, name);
}
void Component::stopCoroutine(SequenceId id) {
    engine().scheduler().stop(id);
}
void Component::stopAllCoroutines() {
    engine().scheduler().stopAll(this);
}

void Component::onMessage(std::string name, std::function<void(std::string_view)> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::receiveMessage(std::string_view name, std::string_view arg) {
    bool handled = false;
    // Handlers sharing a name run in the order they were added. A handler may add more or destroy
    // this component, so the size and isAlive are read again before each step.
    for (size_t i = 0; i < messages_.size() && isAlive(); ++i)
        if (messages_[i].first == name) {
            // The copy keeps the callable valid if the handler adds another and the vector
            // reallocates.
            auto fn = messages_[i].second;
            fn(arg);
            handled = true;
        }
    return handled;
}

// Null, dead and unattached components are ignored, so a repeated destroy has no effect.
void Component::destroy(Component* component) {
    if (!component || !component->isAlive() || !component->object_) return;
    component->object_->stage().markDestroyed(component);
}

}  // namespace engine
