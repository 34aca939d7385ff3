/*
 * Turns attribute text into typed values and creates registered components by name. The number
 * parsers trim the text, insist on consuming all of it and return an Error quoting it otherwise;
 * vectors and decimal colors are split into parts that go through those same parsers. Unknown type
 * or field names give a null pointer, which callers have to check.
 */
#include "engine/core/ComponentRegistry.h"

#include <charconv>
#include <cstdlib>

namespace engine {

namespace parse {

namespace {
// The result is a view into the caller's text, so it lives only as long as that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

Result<int> toInt(std::string_view s) {
    s = trim(s);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it can't use, so "12px" yields 12 with p at
    // the "p"; comparing p with the end rejects it. A number too large for int is reported through
    // ec.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return Error{"'" + std::string(s) + "' is not an integer"};
    return v;
}

Result<double> toDouble(std::string_view s) {
    s = trim(s);
    // strtod needs a terminating zero, which a string_view doesn't promise.
    std::string copy(s);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size())
        return Error{"'" + copy + "' is not a number"};
    return v;
}

Result<float> toFloat(std::string_view s) {
    auto d = toDouble(s);
    if (!d) return d.error();
    return static_cast<float>(*d);
}

Result<bool> toBool(std::string_view s) {
    s = trim(s);
    if (s == "true" || s == "1" || s == "True") return true;
    if (s == "false" || s == "0" || s == "False") return false;
    return Error{"'" + std::string(s) + "' is not true or false"};
}

std::vector<std::string> splitList(std::string_view s, char sep) {
    std::vector<std::string> out;
    // Blank text gives an empty list, yet empty parts between separators are kept: "a,,b" gives
    // three items and "a," gives two, the last one empty. In a list of numbers such a part then
    // fails to parse.
    if (trim(s).empty()) return out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.emplace_back(trim(
            s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

namespace {
Result<std::vector<float>> floats(std::string_view s, size_t minCount, size_t maxCount) {
    auto parts = splitList(s, ',');
    if (parts.size() < minCount || parts.size() > maxCount)
        return Error{"'" + std::string(s) + "' needs " + std::to_string(minCount) + " to " +
                     std::to_string(maxCount) + " numbers"};
    std::vector<float> out;
    for (auto& p : parts) {
        auto f = toFloat(p);
        if (!f) return f.error();
        out.push_back(*f);
    }
    return out;
}
}  // namespace

Result<Vec2> toVec2(std::string_view s) {
    auto f = floats(s, 2, 2);
    if (!f) return f.error();
    return Vec2{(*f)[0], (*f)[1]};
}

Result<Vec3> toVec3(std::string_view s) {
    // The third number is optional: "1,2" gives z = 0.
    auto f = floats(s, 2, 3);
    if (!f) return f.error();
    return Vec3{(*f)[0], (*f)[1], f->size() > 2 ? (*f)[2] : 0.f};
}

Result<Color> toColor(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '#') {
        std::string_view hex = s.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return Error{"'" + std::string(s) + "' is not #RRGGBB[AA]"};
        // Alpha starts at 255, so six digits give an opaque color: "#FF8000" reads 255, 128, 0 and
        // becomes about 1, 0.5, 0, 1.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v[i], 16);
            // A pair such as "1G" parses as 1 without an error code; only the end position shows
            // that a digit was left over.
            if (ec != std::errc() || p != hex.data() + 2 * i + 2)
                return Error{"'" + std::string(s) + "' is not #RRGGBB[AA]"};
        }
        return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    }
    // Decimal parts are taken as they are, neither scaled nor clamped, and a missing alpha is 1.
    auto f = floats(s, 3, 4);
    if (!f) return f.error();
    return Color{(*f)[0], (*f)[1], (*f)[2], f->size() > 3 ? (*f)[3] : 1.f};
}

}  // namespace parse

Object* ReferenceResolver::resolvePath(Object* root, std::string_view path) {
    if (path.empty() || path == ".") return root;
    return root->find(path);
}

// The caller owns the new component, which isn't attached to an object yet. Its type name is set
// here because the stored factory only constructs it.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    auto it = entries_.find(typeName);
    if (it == entries_.end()) return nullptr;
    auto c = it->second.create();
    c->typeName_ = it->first;
    return c;
}

// The pointer leads into the registry's own map. Adding other types leaves it valid, but adding
// the same type name again replaces the entry and its setters.
const FieldSetter* ComponentRegistry::field(std::string_view typeName,
                                            std::string_view fieldName) const {
    auto it = entries_.find(typeName);
    if (it == entries_.end()) return nullptr;
    auto f = it->second.fields.find(fieldName);
    return f == it->second.fields.end() ? nullptr : &f->second;
}

}  // namespace engine
