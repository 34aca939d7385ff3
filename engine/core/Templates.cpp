/*
 * Turns XML files into object trees. parsed loads and caches a document, build walks its elements
 * recursively to create objects and components, and references collected on the way are bound once
 * the tree they point into is complete. All of this happens under a detached root, so a failure at
 * any step can discard the partial tree without touching the running stage. Only then do
 * instantiate and loadStage attach the result, which starts the lifecycle hooks; check stops short
 * of that and destroys it.
 */
#include "engine/core/Templates.h"

#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// One cached file. The nodes used while building belong to doc, so this must outlive them; callers
// hold the shared_ptr for that time, even if the cache is cleared. text is kept beside doc to turn
// node offsets into line numbers.
struct Templates::Parsed {
    std::string path;
    std::string text;
    pugi::xml_document doc;
};

Templates::~Templates() = default;

namespace {
constexpr int kMaxNesting = 16;  // a template that includes itself must not recurse forever

int lineOf(const std::string& text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == '\n') ++line;
    return line;
}
}  // namespace

std::string Templates::where(const Parsed& file, const pugi::xml_node& node) const {
    return file.path + ":" + std::to_string(lineOf(file.text, node.offset_debug()));
}

Result<std::shared_ptr<Templates::Parsed>> Templates::parsed(std::string_view path) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (!loader_) return Error{"no resource loader for templates"};
    auto text = loader_(path);
    if (!text) return Error{key + ": " + text.error().message};
    auto p = std::make_shared<Parsed>();
    p->path = key;
    p->text = std::move(*text);
    // DOCTYPE nodes are kept only so that they can be refused: no entity is ever expanded.
    pugi::xml_parse_result r = p->doc.load_buffer(p->text.data(), p->text.size(),
                                                  pugi::parse_default | pugi::parse_doctype);
    if (!r)
        return Error{key + ":" + std::to_string(lineOf(p->text, r.offset)) + ": " +
                     r.description()};
    for (pugi::xml_node n = p->doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) return Error{key + ": DOCTYPE is not allowed"};
    // Only a file that parsed fully is cached. A failed one is loaded again at the next request,
    // while a good one is kept until setTextLoader clears the cache.
    cache_[key] = p;
    return p;
}

// Attributes take effect in file order, so a later one overrides an earlier one: anchor="0.5,0.5"
// followed by anchorMax="1,1" leaves anchorMin at 0.5,0.5. On an error the attributes before it
// stay applied, and the callers discard the whole tree.
Status Templates::applyObjectAttributes(const Parsed& file, const pugi::xml_node& node, Object* o) {
    Transform& t = o->transform();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n = a.name();
        std::string_view v = a.value();
        auto bad = [&](const Error& e) -> Status {
            return Error{where(file, node) + ": attribute '" + std::string(n) + "': " + e.message};
        };
        auto vec2 = [&](Vec2& out) -> Status {
            auto r = parse::toVec2(v);
            if (!r) return bad(r.error());
            out = *r;
            return {};
        };
        // Set only by the vec2 branches, and tested once after the chain; the other branches
        // return their errors directly.
        Status s;
        if (n == "name") {
            o->setName(std::string(v));
        } else if (n == "active") {
            auto r = parse::toBool(v);
            if (!r) return bad(r.error());
            o->setActive(*r);
        } else if (n == "tag") {
            o->setTag(std::string(v));
        } else if (n == "layer") {
            auto r = parse::toInt(v);
            if (!r) return bad(r.error());
            o->setLayer(*r);
        } else if (n == "anchorMin") {
            t.isRect = true;
            s = vec2(t.anchorMin);
        } else if (n == "anchorMax") {
            t.isRect = true;
            s = vec2(t.anchorMax);
        } else if (n == "anchor") {
            t.isRect = true;
            s = vec2(t.anchorMin);
            t.anchorMax = t.anchorMin;
        } else if (n == "pivot") {
            t.isRect = true;
            s = vec2(t.pivot);
        } else if (n == "size") {
            t.isRect = true;
            s = vec2(t.sizeDelta);
        } else if (n == "ui") {
            // Can also switch isRect off, but only if it comes after the anchor, pivot and size
            // attributes, each of which switches it on.
            auto r = parse::toBool(v);
            if (!r) return bad(r.error());
            t.isRect = *r;
        } else if (n == "pos") {
            auto r = parse::toVec3(v);
            if (!r) return bad(r.error());
            // Both positions are filled because isRect may still change with a later attribute.
            t.localPosition = *r;
            t.anchoredPosition = r->xy();
        } else if (n == "scale") {
            auto r = parse::toVec3(v);
            if (!r) {
                // A value that toVec3 refuses is tried as one number for all three axes, so "2"
                // can give 2,2,2. If that fails too, the vector error is the one reported. Two
                // values such as "2,3" end as 2,3,1, so that z is not scaled.
                auto f = parse::toFloat(v);
                if (!f) return bad(r.error());
                t.localScale = {*f, *f, *f};
            } else {
                t.localScale = *r;
                if (parse::splitList(v, ',').size() == 2) t.localScale.z = 1;
            }
        } else if (n == "rotation") {
            auto r = parse::toFloat(v);
            if (!r) return bad(r.error());
            t.localEulerAngles.z = *r;
        } else {
            return Error{where(file, node) + ": unknown object attribute '" + std::string(n) + "'"};
        }
        if (!s) return s;
    }
    return {};
}

// The component stays owned here until all its fields are set, and joins the object only then; an
// early return frees it. References already collected for it must not be bound after such a
// failure, and each caller skips binding when build fails.
Status Templates::addComponentElement(const Parsed& file, const pugi::xml_node& node, Object* o,
                                      ReferenceResolver& refs) {
    std::string_view type = node.name();
    std::unique_ptr<Component> c = registry_.create(type);
    if (!c)
        return Error{where(file, node) + ": unknown component type '" + std::string(type) + "'"};
    bool enabled = true;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n = a.name();
        if (n == "enabled") {
            auto r = parse::toBool(a.value());
            if (!r) return Error{where(file, node) + ": enabled: " + r.error().message};
            enabled = *r;
            continue;
        }
        const FieldSetter* setter = registry_.field(type, n);
        if (!setter)
            return Error{where(file, node) + ": " + std::string(type) + " has no field '" +
                         std::string(n) + "'"};
        Status s = (*setter)(*c, a.value(), refs);
        if (!s) return Error{where(file, node) + ": " + s.error().message};
    }
    // Wrap each pending reference so that its error names this element.
    auto& pending = refs.pending();
    std::string at = where(file, node);
    for (auto& bind : pending)
        if (bind) {
            auto inner = std::move(bind);
            bind = [inner, at](Object* root) -> Status {
                Status s = inner(root);
                if (!s && s.error().message.rfind(at, 0) != 0)
                    return Error{at + ": " + s.error().message};
                return s;
            };
        }
    Component* raw = o->addComponent(std::move(c));
    // Written straight to the field, because "enabled" belongs to each component and is not a
    // registered field.
    raw->enabled_ = enabled;
    return {};
}

Status Templates::build(const Parsed& file, const pugi::xml_node& node, Object* o,
                        ReferenceResolver& refs, int depth) {
    // Nested Object and Instance elements both add one to depth. Starting from 0, levels up to 16
    // are built and level 17 is refused, which is where a template that includes itself ends.
    if (depth > kMaxNesting) return Error{where(file, node) + ": templates nested too deeply"};
    if (Status s = applyObjectAttributes(file, node, o); !s) return s;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Comments and text between elements are passed over.
        if (child.type() != pugi::node_element) continue;
        std::string_view tag = child.name();
        if (tag == "Object") {
            Object* c = engine_.stage().createObject("Object", o);
            if (Status s = build(file, child, c, refs, depth + 1); !s) return s;
        } else if (tag == "Instance") {
            std::string inner = child.attribute("template").value();
            auto sub = parsed(inner);
            if (!sub) return Error{where(file, child) + ": " + sub.error().message};
            pugi::xml_node subRoot = (*sub)->doc.child("Object");
            if (!subRoot)
                return Error{where(file, child) + ": '" + inner + "' has no <Object> root"};
            Object* c = engine_.stage().createObject("Object", o);
            ReferenceResolver subRefs;  // references stay inside their own template
            if (Status s = build(**sub, subRoot, c, subRefs, depth + 1); !s) return s;
            // Bound before the Instance attributes are applied, with the nested root as the
            // starting point, so paths inside a template do not depend on where or under what name
            // it is placed.
            for (auto& bind : subRefs.pending())
                if (Status s = bind(c); !s) return s;
            // These come last so that they win over the values in the nested template's own root.
            // Only name, active and pos can be overridden.
            for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) {
                std::string_view n = a.name();
                if (n == "template") continue;
                if (n == "name") {
                    c->setName(a.value());
                } else if (n == "active") {
                    auto r = parse::toBool(a.value());
                    if (!r) return Error{where(file, child) + ": active: " + r.error().message};
                    c->setActive(*r);
                } else if (n == "pos") {
                    auto r = parse::toVec3(a.value());
                    if (!r) return Error{where(file, child) + ": pos: " + r.error().message};
                    c->transform().localPosition = *r;
                    c->transform().anchoredPosition = r->xy();
                } else {
                    return Error{where(file, child) + ": unknown Instance attribute '" +
                                 std::string(n) + "'"};
                }
            }
        } else {
            if (Status s = addComponentElement(file, child, o, refs); !s) return s;
        }
    }
    return {};
}

Result<Object*> Templates::buildDetached(const Parsed& file, const pugi::xml_node& node,
                                         ReferenceResolver& refs, int depth) {
    Object* root = engine_.stage().createDetached("Object");
    Status s = build(file, node, root, refs, depth);
    if (s) {
        // Binding waits for the complete tree, so a reference may point to an element further down
        // the file. The first failure ends the loop and the tree is destroyed below.
        for (auto& bind : refs.pending())
            if (s = bind(root); !s) break;
    }
    if (!s) {
        Object::destroy(root);
        return s.error();
    }
    return root;
}

Result<Object*> Templates::instantiate(std::string_view path, Object* parent) {
    auto file = parsed(path);
    if (!file) {
        Log::error("Template load failed: " + file.error().message);
        return file.error();
    }
    pugi::xml_node rootNode = (*file)->doc.child("Object");
    if (!rootNode) {
        Error e{std::string(path) + ": the root element must be <Object>"};
        Log::error("Template load failed: " + e.message);
        return e;
    }
    ReferenceResolver refs;
    auto root = buildDetached(**file, rootNode, refs, 0);
    if (!root) {
        Log::error("Template load failed: " + root.error().message);
        return root.error();
    }
    (*root)->setName((*root)->name() + "(Clone)");
    // The name is complete before attach, because attach runs awake on an active tree and those
    // hooks may read it: "Popup" is already "Popup(Clone)" there.
    engine_.stage().attach(*root, parent);
    return *root;
}

Status Templates::loadStage(std::string_view path) {
    auto file = parsed(path);
    if (!file) {
        Log::error("Stage load failed: " + file.error().message);
        return file.error();
    }
    pugi::xml_node stageNode = (*file)->doc.child("Stage");
    if (!stageNode) {
        Error e{std::string(path) + ": the root element must be <Stage>"};
        Log::error("Stage load failed: " + e.message);
        return e;
    }
    // Every root is built under one detached holder, so that no creation step runs before
    // the whole stage exists and references read "RootName/Child".
    Stage& stage = engine_.stage();
    Object* holder = stage.createDetached("Stage");
    ReferenceResolver refs;
    Status s;
    for (pugi::xml_node n = stageNode.child("Object"); n && s; n = n.next_sibling("Object")) {
        Object* r = stage.createObject("Object", holder);
        s = build(**file, n, r, refs, 0);
    }
    for (auto& bind : refs.pending()) {
        if (!s) break;
        s = bind(holder);
    }
    if (!s) {
        Object::destroy(holder);
        Log::error("Stage load failed: " + s.error().message);
        return s;
    }
    // Nothing of the current stage has been touched up to here, so the failures above leave it
    // running. destroyRoots spares detached objects, and with them the holder; destroyAll would
    // remove the new stage as well. Listeners are called between the two stages, before any new
    // root is attached.
    stage.destroyRoots();
    onStageLoaded.raise(std::string(path));
    stage.attachRootsFrom(holder);
    return {};
}

Status Templates::check(std::string_view path) {
    auto file = parsed(path);
    if (!file) return file.error();
    if (pugi::xml_node stageNode = (*file)->doc.child("Stage")) {
        Object* holder = engine_.stage().createDetached("Stage");
        ReferenceResolver refs;
        Status s;
        for (pugi::xml_node n = stageNode.child("Object"); n && s; n = n.next_sibling("Object"))
            s = build(**file, n, engine_.stage().createObject("Object", holder), refs, 0);
        for (auto& bind : refs.pending()) {
            if (!s) break;
            s = bind(holder);
        }
        // Destroyed on success and failure alike. Errors go back to the caller and are not logged,
        // unlike in loadStage.
        Object::destroy(holder);
        return s;
    }
    pugi::xml_node rootNode = (*file)->doc.child("Object");
    if (!rootNode)
        return Error{std::string(path) + ": the root element must be <Object> or <Stage>"};
    ReferenceResolver refs;
    auto root = buildDetached(**file, rootNode, refs, 0);
    if (!root) return root.error();
    Object::destroy(*root);
    return {};
}

// Parses the file rather than just looking for it, so a malformed one counts as missing. A good
// one is then in the cache for a later instantiate or loadStage.
bool Templates::exists(std::string_view path) {
    return static_cast<bool>(parsed(path));
}

}  // namespace engine
