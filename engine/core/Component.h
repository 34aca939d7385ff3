#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Engine;
class Object;
struct Transform;

// A behaviour attached to an object. Hooks run in this order: awake (once, when created on
// an active object or when the object first becomes active), onEnable (shown), start (once,
// before the first update after first shown), update, lateUpdate, onDisable (hidden),
// onDestroy.
class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override;

    Object* object() const { return object_; }
    Engine& engine() const;
    Transform& transform() const;
    const std::string& objectName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type name when the component came from a template or registry.
    const std::string& typeName() const { return typeName_; }

    // Delayed calls of named methods: bind once, then invoke by name.
    void bindMethod(std::string name, std::function<void()> fn);
    void invoke(std::string name, double delay);
    void invokeRepeating(std::string name, double firstDelay, double period);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;
    // Calls a bound method now; logs when none is bound under that name.
    void callMethod(std::string_view name);
    bool hasMethod(std::string_view name) const;

    // Timed sequences. Refused (logged, 0) while the object is hidden.
    SequenceId startCoroutine(Co body);
    SequenceId startCoroutine(std::string name, Co body);
    void stopCoroutine(std::string_view name);
    void stopCoroutine(SequenceId id);
    void stopAllCoroutines();

    // Messages by name with one text argument (sent with Object::sendMessage).
    void onMessage(std::string name, std::function<void(std::string_view)> handler);
    bool receiveMessage(std::string_view name, std::string_view arg);

    // Marks dead at once (handles read none, onDisable and onDestroy run now); the memory
    // goes at the end of the frame.
    static void destroy(Component* component);
    bool isDestroyed() const { return !isAlive(); }

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onApplicationFocus(bool focused) {}
    virtual void onApplicationQuit() {}

  private:
    friend class Object;
    friend class Stage;
    friend class Engine;
    friend class ComponentRegistry;
    friend class Templates;

    Object* object_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool shown_ = false;  // onEnable ran and onDisable has not
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    std::vector<std::pair<std::string, std::function<void(std::string_view)>>> messages_;
};

}  // namespace engine
