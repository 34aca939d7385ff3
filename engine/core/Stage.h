#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;

// The loaded stage: owns the root objects and runs their lifecycle.
class Stage {
  public:
    explicit Stage(Engine& engine) : engine_(engine) {}
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Engine& engine() const { return engine_; }

    // A new empty object under a parent (or as a root), active.
    Object* createObject(std::string name, Object* parent = nullptr);
    // Builds a subtree with no hooks running, then attaches it: a template instantiation or
    // a stage load goes through here, so that every creation step of the subtree runs before
    // any start step.
    Object* createDetached(std::string name);
    void attach(Object* detachedRoot, Object* parent);
    // Makes every child of a detached holder a root, all of them before any creation step
    // runs, then discards the holder: how a stage file is loaded.
    void attachRootsFrom(Object* holder);

    std::vector<Object*> roots() const;
    // The first active object of that name anywhere in the stage (depth first, roots in order).
    Object* find(std::string_view name) const;
    // "Name/Child/Grandchild": the first name is an active object anywhere, the rest a path below.
    Object* findPath(std::string_view path) const;
    template <class T>
    T* findFirstActive() const {
        for (auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllActive() const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (auto* t : r->getComponentsInChildren<T>(false)) out.push_back(t);
        return out;
    }

    // Frame steps, called by the engine.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void removeDead();
    void destroyAll();
    // Destroys every root (not objects still being built) and frees them now. Roots go last
    // placed first, so the services a stage places at its top outlive the screens below them,
    // whose closing steps still save through them.
    void destroyRoots();
    void broadcastPause(bool paused);
    void broadcastFocus(bool focused);
    void broadcastQuit();

    // Lifecycle transitions, used by Object and Component.
    void activateSubtree(Object* root);
    void deactivateSubtree(Object* root);
    void showComponent(Component* c);
    void hideComponent(Component* c);
    void markDestroyed(Object* root);
    void markDestroyed(Component* c);

    // Moves an object out of its container (parent, roots or detached list).
    std::unique_ptr<Object> takeOwnership(Object* o);
    void adoptRoot(std::unique_ptr<Object> o);

  private:
    void registerBehaviour(Component* c);
    void destroyRootsLastPlacedFirst();
    void collect(Object* o, std::vector<Ref<Object>>& out, bool onlyActiveChildren);

    Engine& engine_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> detached_;
    std::vector<Ref<Component>> behaviours_;  // in the order they woke: update order
    std::vector<Ref<Component>> pendingStart_;
    bool deadPending_ = false;
};

}  // namespace engine
