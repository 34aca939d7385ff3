/*
 * Holds the object tree and takes components through awake, onEnable, start, updates, onDisable
 * and onDestroy. Showing a component wakes it, enters it in behaviours_ and queues it in
 * pendingStart_; the frame steps then work from those two lists. Destruction has two phases:
 * markDestroyed kills the handles and runs the closing hooks, and removeDead later unlinks and
 * frees the memory. Hooks may change the tree while a pass runs, so entries are tested again right
 * before use.
 */
#include "engine/core/Stage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Stage::~Stage() {
    destroyAll();
}

Object* Stage::createObject(std::string name, Object* parent) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

Object* Stage::createDetached(std::string name) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    o->attached_ = false;
    Object* raw = o.get();
    detached_.push_back(std::move(o));
    return raw;
}

void Stage::attach(Object* root, Object* parent) {
    // takeOwnership picks the list to search from parent_, so this has to come before parent_ is
    // changed; otherwise it would search the new parent's children and find nothing.
    std::unique_ptr<Object> owned = takeOwnership(root);
    if (!owned) return;
    root->attached_ = true;
    root->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    if (root->activeInHierarchy()) activateSubtree(root);
}

void Stage::attachRootsFrom(Object* holder) {
    std::vector<Object*> added;
    for (Object* c : holder->children()) {
        std::unique_ptr<Object> owned = takeOwnership(c);
        c->parent_ = nullptr;
        c->attached_ = true;
        roots_.push_back(std::move(owned));
        added.push_back(c);
    }
    Object::destroy(holder);
    // Activation waits until the whole set is in roots_, so an awake in the first root can already
    // find the last. A hook may also destroy or hide a later root, hence the test before each
    // call.
    for (Object* r : added)
        if (r->isAlive() && r->activeInHierarchy()) activateSubtree(r);
}

// Returns null when no list holds the object. parent_ and attached_ stay as they were, so the
// caller sets them for the new place. Erasing keeps the order of the remaining siblings, which
// find depends on.
std::unique_ptr<Object> Stage::takeOwnership(Object* o) {
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) -> std::unique_ptr<Object> {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<Object> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    if (o->parent_) return take(o->parent_->children_);
    if (auto owned = take(roots_)) return owned;
    return take(detached_);
}

void Stage::adoptRoot(std::unique_ptr<Object> o) {
    roots_.push_back(std::move(o));
}

std::vector<Object*> Stage::roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
Object* findActive(Object* o, std::string_view name) {
    if (!o->isAlive() || !o->activeSelf()) return nullptr;
    if (o->name() == name) return o;
    for (int i = 0; i < o->childCount(); ++i)
        if (Object* hit = findActive(o->child(i), name)) return hit;
    return nullptr;
}
}  // namespace

Object* Stage::find(std::string_view name) const {
    for (auto& r : roots_)
        if (r->activeInHierarchy())
            if (Object* hit = findActive(r.get(), name)) return hit;
    return nullptr;
}

// For "Popup/Panel/Yes" the slash is at 5: "Popup" is looked up anywhere, then resolves
// "Panel/Yes" below itself. Only the first active "Popup" is tried, even if another one has the
// rest of the path.
Object* Stage::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    Object* first = find(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->find(path.substr(slash + 1));
}

void Stage::collect(Object* o, std::vector<Ref<Object>>& out, bool onlyActiveChildren) {
    out.emplace_back(o);
    for (auto& c : o->children_)
        if (!onlyActiveChildren || c->activeSelf_) collect(c.get(), out, onlyActiveChildren);
}

void Stage::registerBehaviour(Component* c) {
    behaviours_.emplace_back(c);
}

void Stage::showComponent(Component* c) {
    if (!c->isAlive()) return;
    if (!c->awoken_) {
        // Set before the hook, so a nested call cannot run awake twice. Registering first puts
        // this component ahead of those its awake wakes. enabled_ is not tested yet: a disabled
        // component is woken too, but gets no onEnable.
        c->awoken_ = true;
        registerBehaviour(c);
        c->awake();
    }
    // awake may hide or destroy its own object
    if (!c->isAlive() || !c->enabled_ || c->shown_ || !c->object_->activeInHierarchy()) return;
    c->shown_ = true;
    c->onEnable();
    // Queued at each showing until start has run, so a component hidden and shown again may be
    // listed twice; runStarts skips the second entry by started_.
    if (!c->started_) pendingStart_.emplace_back(c);
}

void Stage::hideComponent(Component* c) {
    if (!c->shown_) return;
    c->shown_ = false;
    c->onDisable();
}

void Stage::activateSubtree(Object* root) {
    std::vector<Ref<Object>> objects;
    collect(root, objects, true);
    for (auto& ref : objects) {
        Object* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Copied because a hook may add or remove components on this very object. If one hides the
        // object, its remaining components are skipped.
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || !o->activeInHierarchy()) continue;
            showComponent(c);
        }
    }
}

void Stage::deactivateSubtree(Object* root) {
    std::vector<Ref<Object>> objects;
    collect(root, objects, true);
    for (auto& ref : objects) {
        Object* o = ref.get();
        if (!o) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c) continue;
            // A sequence ends when its object is hidden; delayed calls go on.
            engine_.scheduler().stopAll(c);
            hideComponent(c);
        }
    }
}

void Stage::markDestroyed(Component* c) {
    if (!c->isAlive()) return;
    // Marked dead first, so a nested destroy returns at the test above. Marking frees nothing: the
    // memory stays until removeDead, and the hooks below still run on a valid component.
    c->markDead();
    deadPending_ = true;
    engine_.scheduler().stopAll(c);
    engine_.scheduler().cancelInvokes(c);
    if (c->shown_) {
        c->shown_ = false;
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
}

void Stage::markDestroyed(Object* root) {
    std::vector<Object*> objects;
    std::vector<Ref<Object>> refs;
    // Inactive children are included, since they may have been awake earlier and are then owed
    // onDestroy. Objects already dead drop out in the next loop, so their hooks do not run again.
    collect(root, refs, false);
    for (auto& r : refs)
        if (Object* o = r.get()) objects.push_back(o);
    // Every handle to the subtree reads none before any hook runs.
    std::vector<Component*> comps;
    for (Object* o : objects) {
        for (auto& c : o->components_)
            if (c->isAlive()) comps.push_back(c.get());
        o->markDead();
    }
    deadPending_ = true;
    for (Component* c : comps) {
        c->markDead();
        engine_.scheduler().stopAll(c);
        engine_.scheduler().cancelInvokes(c);
    }
    // Separate loops keep the order across the subtree: the last onDisable comes before the first
    // onDestroy.
    for (Component* c : comps)
        if (c->shown_) {
            c->shown_ = false;
            c->onDisable();
        }
    for (Component* c : comps)
        if (c->awoken_) c->onDestroy();
}

void Stage::runStarts() {
    std::vector<Ref<Component>> pending;
    // The swap empties the queue first, so a component shown by one of the starts below waits for
    // the next call.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // starts when it is next shown
        c->started_ = true;
        c->start();
    }
}

void Stage::runUpdates() {
    // The count is fixed, so components woken during the pass wait for the next one. Indexes are
    // used because registerBehaviour may reallocate the vector in the meantime, which would
    // invalidate iterators.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i].get();
        if (c && c->started_ && c->shown_ && c->object_->activeInHierarchy()) c->update();
    }
}

void Stage::runLateUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i].get();
        if (c && c->started_ && c->shown_ && c->object_->activeInHierarchy()) c->lateUpdate();
    }
}

void Stage::removeDead() {
    if (!deadPending_) return;
    deadPending_ = false;
    // Unlink first, then free: a destructor must never see a half-pruned tree.
    std::vector<std::unique_ptr<Object>> graveyard;
    auto sweep = [&](auto& self, std::vector<std::unique_ptr<Object>>& list) -> void {
        for (auto it = list.begin(); it != list.end();) {
            if (!(*it)->isAlive()) {
                // The children leave inside their parent; markDestroyed marked the whole subtree,
                // so they need no visit.
                graveyard.push_back(std::move(*it));
                it = list.erase(it);
            } else {
                self(self, (*it)->children_);
                ++it;
            }
        }
    };
    std::vector<std::unique_ptr<Component>> deadComponents;
    // Handles components destroyed singly on objects that live on; dead objects have already left
    // with theirs.
    auto sweepComponents = [&](auto& self, std::vector<std::unique_ptr<Object>>& list) -> void {
        for (auto& o : list) {
            auto& cs = o->components_;
            for (auto it = cs.begin(); it != cs.end();) {
                if (!(*it)->isAlive()) {
                    deadComponents.push_back(std::move(*it));
                    it = cs.erase(it);
                } else {
                    ++it;
                }
            }
            self(self, o->children_);
        }
    };
    sweep(sweep, roots_);
    sweep(sweep, detached_);
    sweepComponents(sweepComponents, roots_);
    sweepComponents(sweepComponents, detached_);
    std::erase_if(behaviours_, [](const Ref<Component>& r) { return !r; });
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    graveyard.clear();
    deadComponents.clear();
}

void Stage::destroyRootsLastPlacedFirst() {
    // Walks a copy, since closing hooks may change roots_. Roots placed as A, B, C are destroyed
    // as C, B, A.
    std::vector<Object*> placed = roots();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) Object::destroy(*it);
}

void Stage::destroyRoots() {
    destroyRootsLastPlacedFirst();
    removeDead();
}

void Stage::destroyAll() {
    destroyRootsLastPlacedFirst();
    for (auto& d : detached_)
        if (d->isAlive()) markDestroyed(d.get());
    removeDead();
}

namespace {
template <class Fn>
void forEachShown(std::vector<Ref<Component>>& list, Fn fn) {
    // A hook may wake components and grow the list, so the loop runs on a copy; those destroyed or
    // hidden by an earlier hook are skipped.
    std::vector<Ref<Component>> copy = list;
    for (auto& r : copy)
        if (Component* c = r.get())
            if (c->isActiveAndEnabled()) fn(c);
}
}  // namespace

void Stage::broadcastPause(bool paused) {
    forEachShown(behaviours_, [&](Component* c) { c->onApplicationPause(paused); });
}
void Stage::broadcastFocus(bool focused) {
    forEachShown(behaviours_, [&](Component* c) { c->onApplicationFocus(focused); });
}
void Stage::broadcastQuit() {
    forEachShown(behaviours_, [&](Component* c) { c->onApplicationQuit(); });
}

}  // namespace engine
