#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Stage;
class Engine;

// Position, rotation and scale relative to the parent; for UI objects also a rect: anchors
// (fractions of the parent rect), pivot, anchored position and size delta.
struct Transform {
    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees; 2D objects turn about z
    Vec3 localScale{1, 1, 1};
    bool isRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

class Object : public Trackable {
  public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy. Children are ordered; the sibling index is the drawing order among them.
    Object* parent() const { return parent_; }
    void setParent(Object* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    std::vector<Object*> children() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Object* ancestor) const;
    // A live descendant by path of names ("Panel/Btn_Yes"); none when any step is missing.
    Object* find(std::string_view path) const;
    Object* root();

    // Components. addComponent runs awake and onEnable at once when the object is active.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->isAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->isAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!isAlive() || (!includeInactive && !activeInHierarchy())) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a message by name with one text argument to this object's components that
    // handle it. Hidden objects get none, as on the platform. Returns whether any handled it.
    bool sendMessage(std::string_view name, std::string_view arg = {});

    Stage& stage() const { return *stage_; }
    Engine& engine() const;

    // Marks this object and its subtree dead at once; removal happens at the end of the frame.
    static void destroy(Object* object);
    bool isDestroyed() const { return !isAlive(); }

  private:
    friend class Stage;
    friend class Component;
    explicit Object(Stage& stage, std::string name) : name_(std::move(name)), stage_(&stage) {}

    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!isAlive() || (!includeInactive && !activeInHierarchy())) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    Stage* stage_;
    Object* parent_ = nullptr;
    bool attached_ = true;  // false while a template is being built
    Transform transform_;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
