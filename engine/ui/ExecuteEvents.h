#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Delivery of one UI event to the handler components of an object.
class ExecuteEvents {
  public:
    // Whether the object has an active, enabled component implementing Handler.
    template <class Handler>
    static bool canHandle(const Object* o) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy()) return false;
        for (auto& c : o->components())
            if (c->isAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                return true;
        return false;
    }

    // Calls fn(handler) on each such component of the object; whether any was called. The list
    // is taken first, so a handler may add, remove or destroy components (or the object).
    template <class Handler, class Fn>
    static bool execute(Object* o, Fn&& fn) {
        if (!canHandle<Handler>(o)) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : o->components())
            if (c->isAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                targets.emplace_back(c.get());
        bool any = false;
        for (auto& t : targets) {
            Component* c = t.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            fn(*dynamic_cast<Handler*>(c));
            any = true;
        }
        return any;
    }

    // The first object from `o` up its parents that handles the event; none when none does.
    template <class Handler>
    static Object* eventHandler(Object* o) {
        for (; o; o = o->parent())
            if (canHandle<Handler>(o)) return o;
        return nullptr;
    }

    // Delivers the event to the first handler up the parent chain; the object that took it.
    template <class Handler, class Fn>
    static Object* executeHierarchy(Object* o, Fn&& fn) {
        Object* target = eventHandler<Handler>(o);
        if (target) execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace engine
