/*
 * Implements the object tree: visibility, ordering, lookup, reparenting, components and messages.
 * A parent owns its children, while objects without a parent are handed to the stage. Changes that
 * can affect visibility compare activeInHierarchy before and after, and call the stage only when
 * the answer differs.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"

namespace engine {

Object::~Object() = default;

Engine& Object::engine() const {
    return stage_->engine();
}

// Walks up to the root; one hidden or dead object on the way hides everything below it. The root's
// attached_ flag decides last, so a tree still being built as a template counts as inactive.
bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->activeSelf_ || !o->isAlive()) return false;
        if (!o->parent_) return o->attached_;
    }
    return false;
}

// Under a hidden parent only the flag changes, since the object is inactive both before and after;
// the flag takes effect once the parent is shown.
void Object::setActive(bool active) {
    if (activeSelf_ == active || !isAlive()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was && !now) stage_->deactivateSubtree(this);
    if (!was && now) stage_->activateSubtree(this);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Object::siblingIndex() const {
    if (!parent_) {
        auto roots = stage_->roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts positions after this object has been taken out: in A, B, C, moving A to 1 gives
// B, A, C. Negative values go first and values past the end go last. Objects without a parent are
// left where they are.
void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Empty steps are skipped, so "A//B" equals "A/B" and an empty path returns this object. The first
// live child with a matching name is taken without backtracking: if two children are called A,
// only the first is searched for B.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (c->isAlive() && c->name_ == step) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

void Object::setParent(Object* parent) {
    if (parent == parent_ || !isAlive()) return;
    // A cycle would leave the subtree without a root and make the upward walks endless.
    if (parent == this || (parent && parent->isChildOf(this))) {
        Log::error("Cannot make '" + name_ + "' a child of its own descendant");
        return;
    }
    const bool was = activeInHierarchy();
    // Ownership is held here during the move, which keeps this object alive between its old and
    // new owner.
    std::unique_ptr<Object> self = stage_->takeOwnership(this);
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        attached_ = true;
        stage_->adoptRoot(std::move(self));
    }
    const bool now = activeInHierarchy();
    if (was && !now) stage_->deactivateSubtree(this);
    if (!was && now) stage_->activateSubtree(this);
}

Component* Object::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
}

// The back pointer and the list entry are set before the component is shown, so code that runs
// then can already reach its object and be found through it.
void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy()) stage_->showComponent(raw);
}

bool Object::sendMessage(std::string_view name, std::string_view arg) {
    if (!activeInHierarchy()) return false;
    // Weak handles are collected first because a handler may add or destroy components; ones
    // destroyed meanwhile read as none and are skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    bool handled = false;
    // The call stands left of the || so that an earlier success does not short-circuit the
    // remaining components.
    for (auto& t : targets)
        if (Component* c = t.get()) handled = c->receiveMessage(name, arg) || handled;
    return handled;
}

void Object::destroy(Object* object) {
    if (!object || !object->isAlive()) return;
    object->stage_->markDestroyed(object);
}

}  // namespace engine
