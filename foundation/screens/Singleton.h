#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/screens/InstanceClaim.h"
#include "foundation/screens/ServiceTypeName.h"

// The single-instance base of the shared services. A service exists because its object was
// placed (in the main stage, in a screen template, or by a test); it registers itself at its
// creation step by the one rule of claimInstance, so a second live one is refused. Services
// with a creation step of their own put it in serviceAwake(); the base's names the object
// after the service.
template <class T>
class Singleton : public engine::Component {
  public:
    // The registered service, else the first active one placed in the stage whose creation step
    // has not run yet (another service's creation step asked first: every object of a stage or
    // template is placed before the first creation step runs); that one is registered now and
    // keeps its place at its own creation step. Never makes a service: one asked for before it
    // exists writes an error line naming it, once per service and run, and the answer is none.
    static T* Instance() {
        if (T* registered = cache().get().get()) return registered;
        if (T* placed = engine::currentEngine().stage().template findFirstActive<T>()) {
            cache() = engine::Ref<T>(placed);
            return placed;
        }
        if (!reportedMissing().get()) {
            reportedMissing() = true;
            engine::Log::error("service " + serviceTypeName<T>() + " asked for before it exists");
        }
        return nullptr;
    }
    // The registered instance without looking in the stage and without an error line, for
    // callers that run without the service (none when absent or destroyed).
    static T* cached() { return cache().get().get(); }

  protected:
    void awake() final {
        if (!claimInstance(cache(), static_cast<T*>(this))) return;
        serviceAwake();
    }
    // The service's own creation step, run only for the registered instance.
    virtual void serviceAwake() { nameAfterService(); }
    void nameAfterService() { object()->setName(serviceTypeName<T>()); }

  private:
    static engine::ClassWide<engine::Ref<T>>& cache() {
        static engine::ClassWide<engine::Ref<T>> instance;
        return instance;
    }
    static engine::ClassWide<bool>& reportedMissing() {
        static engine::ClassWide<bool> reported;
        return reported;
    }
};
