#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"

// The type's own name without namespaces ("StackManager"), as the platform names the object
// of a service.
template <class T>
std::string serviceTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The single-instance base of the shared services. `Instance()` returns the cached service,
// else the first active one in the stage, else a new object with the service; the found or
// made one is cached. The base creation step names the object after the service and
// discards it when another object is already the instance; services with a creation step of
// their own override awake() and skip it.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (T* cached = cache().get().get()) return cached;
        engine::Engine& e = engine::currentEngine();
        if (T* found = e.stage().template findFirstActive<T>()) {
            cache() = engine::Ref<T>(found);
            return found;
        }
        engine::Object* o = e.stage().createObject(serviceTypeName<T>());
        T* made = o->addComponent<T>();  // its creation step runs here
        if (!cache().get()) cache() = engine::Ref<T>(made);
        return cache().get().get();
    }
    // The cached instance without looking or creating (none when absent or destroyed).
    static T* cached() { return cache().get().get(); }

  protected:
    void awake() override { singletonAwake(); }

    // The base creation step. Returns false when this object was discarded.
    bool singletonAwake() {
        object()->setName(serviceTypeName<T>());
        T* current = cache().get().get();
        if (current && current != static_cast<T*>(this)) {
            engine::Object::destroy(object());
            return false;
        }
        cache() = engine::Ref<T>(static_cast<T*>(this));
        return true;
    }
    // For services with a creation step of their own: registers this one when none is.
    void registerInstance() {
        if (!cache().get().get()) cache() = engine::Ref<T>(static_cast<T*>(this));
    }

  private:
    static engine::ClassWide<engine::Ref<T>>& cache() {
        static engine::ClassWide<engine::Ref<T>> instance;
        return instance;
    }
};
