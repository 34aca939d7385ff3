#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Result.h"

namespace engine {

// Parses the text forms used in template attributes.
namespace parse {
Result<int> toInt(std::string_view s);
Result<float> toFloat(std::string_view s);
Result<double> toDouble(std::string_view s);
Result<bool> toBool(std::string_view s);
Result<Vec2> toVec2(std::string_view s);
Result<Vec3> toVec3(std::string_view s);
// "#RRGGBB", "#RRGGBBAA" or "r,g,b[,a]" with 0..1 parts.
Result<Color> toColor(std::string_view s);
std::vector<std::string> splitList(std::string_view s, char sep);
}  // namespace parse

// References inside a template are resolved once the whole tree is built.
class ReferenceResolver {
  public:
    using Bind = std::function<Status(Object* templateRoot)>;
    void later(Bind bind) { pending_.push_back(std::move(bind)); }
    std::vector<Bind>& pending() { return pending_; }

    // A path below the root ("Panel/Btn"); "." or "" is the root itself.
    static Object* resolvePath(Object* root, std::string_view path);

  private:
    std::vector<Bind> pending_;
};

// How one attribute of a component element binds to the component.
using FieldSetter = std::function<Status(Component&, std::string_view value, ReferenceResolver&)>;

template <class T>
class Fields {
  public:
    explicit Fields(std::map<std::string, FieldSetter, std::less<>>& out) : out_(out) {}

    // B is T or a base of T, so fields a family of components shares are listed once.
    template <class M, class B>
    Fields& field(const std::string& name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the field belongs to another component");
        out_[name] = [member, name](Component& c, std::string_view v,
                                    ReferenceResolver& refs) -> Status {
            return assign(static_cast<T&>(c).*member, v, refs, name);
        };
        return *this;
    }
    // A value inside a member (a field of a nested struct), reached through `slot`; parsed and
    // resolved as a member of that type would be.
    template <class M>
    Fields& nested(const std::string& name, M& (*slot)(T&)) {
        out_[name] = [slot, name](Component& c, std::string_view v,
                                  ReferenceResolver& refs) -> Status {
            return assign(slot(static_cast<T&>(c)), v, refs, name);
        };
        return *this;
    }
    // Anything that needs code: a setter with side effects, an enum by name, etc.
    Fields& custom(const std::string& name, std::function<Status(T&, std::string_view)> fn) {
        out_[name] = [fn](Component& c, std::string_view v, ReferenceResolver&) {
            return fn(static_cast<T&>(c), v);
        };
        return *this;
    }

  private:
    template <class M>
    static Status assign(M& m, std::string_view v, ReferenceResolver& refs,
                         const std::string& name);

    std::map<std::string, FieldSetter, std::less<>>& out_;
};

// Component types by name, each with its field description, so templates can create them.
class ComponentRegistry {
  public:
    template <class T>
    void add(const std::string& typeName, std::function<void(Fields<T>&)> describe = {}) {
        Entry e;
        e.create = [] { return std::unique_ptr<Component>(new T()); };
        Fields<T> f(e.fields);
        if (describe) describe(f);
        entries_[typeName] = std::move(e);
    }
    bool has(std::string_view typeName) const { return entries_.find(typeName) != entries_.end(); }
    // A new component of that type, with its registered name set; none for unknown types.
    std::unique_ptr<Component> create(std::string_view typeName) const;
    const FieldSetter* field(std::string_view typeName, std::string_view fieldName) const;

  private:
    struct Entry {
        std::function<std::unique_ptr<Component>()> create;
        std::map<std::string, FieldSetter, std::less<>> fields;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

// --- field assignment by member type ---

template <class X>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
    using Target = X;
};
template <class X>
struct IsVector : std::false_type {};
template <class X>
struct IsVector<std::vector<X>> : std::true_type {
    using Item = X;
};

template <class T>
template <class M>
Status Fields<T>::assign(M& m, std::string_view v, ReferenceResolver& refs,
                         const std::string& name) {
    auto fail = [&](const Error& e) -> Status { return Error{name + ": " + e.message}; };
    if constexpr (std::is_same_v<M, bool>) {
        auto r = parse::toBool(v);
        if (!r) return fail(r.error());
        m = *r;
    } else if constexpr (std::is_enum_v<M>) {
        auto r = parse::toInt(v);
        if (!r) return fail(r.error());
        m = static_cast<M>(*r);
    } else if constexpr (std::is_integral_v<M>) {
        auto r = parse::toInt(v);
        if (!r) return fail(r.error());
        m = static_cast<M>(*r);
    } else if constexpr (std::is_floating_point_v<M>) {
        auto r = parse::toDouble(v);
        if (!r) return fail(r.error());
        m = static_cast<M>(*r);
    } else if constexpr (std::is_same_v<M, std::string>) {
        m = std::string(v);
    } else if constexpr (std::is_same_v<M, Vec2>) {
        auto r = parse::toVec2(v);
        if (!r) return fail(r.error());
        m = *r;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        auto r = parse::toVec3(v);
        if (!r) return fail(r.error());
        m = *r;
    } else if constexpr (std::is_same_v<M, Color>) {
        auto r = parse::toColor(v);
        if (!r) return fail(r.error());
        m = *r;
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        std::string path(v);
        M* slot = &m;
        refs.later([slot, path, name](Object* root) -> Status {
            Object* o = ReferenceResolver::resolvePath(root, path);
            if (!o) return Error{name + ": no object at '" + path + "'"};
            if constexpr (std::is_same_v<Target, Object>) {
                *slot = o;
            } else {
                Target* t = o->getComponent<Target>();
                if (!t) return Error{name + ": '" + path + "' has no component of the needed type"};
                *slot = t;
            }
            return {};
        });
    } else if constexpr (IsVector<M>::value) {
        using Item = typename IsVector<M>::Item;
        m.clear();
        // References are separated by ';' (paths may hold commas); plain values by ','.
        constexpr char sep = IsRef<Item>::value || std::is_same_v<Item, std::string> ? ';' : ',';
        auto parts = parse::splitList(v, sep);
        m.resize(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            Status s = Fields<T>::template assign<Item>(m[i], parts[i], refs, name);
            if (!s) return s;
        }
    } else {
        static_assert(sizeof(M) == 0, "field type not supported by templates; use custom()");
    }
    return {};
}

}  // namespace engine
