/*
 * Turns skeleton XML into a SkeletonData that callers share read-only. parse() walks the
 * animations with their events and keys and returns at the first error, so a caller gets a fully
 * built object or an error, not a partial one. Both lists are sorted by time before an animation
 * is stored, an order the sampling in SkeletonPose depends on. load() passes parse() to the
 * resource service, which keeps the result by path.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"

namespace engine {

// Returns a pointer into animations_, so it is valid only while this SkeletonData lives; an
// unknown name gives null. parse() also uses it to catch duplicates before the new animation is
// added.
const SkeletonData::Animation* SkeletonData::find(std::string_view animation) const {
    for (const auto& a : animations_)
        if (a.name == animation) return &a;
    return nullptr;
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::parse(std::string_view xml,
                                                                std::string_view sourceName) {
    auto doc = parseXml(xml, sourceName);
    if (!doc) return doc.error();
    // Passes on the node's offset in the source text, so the error can point at the faulty
    // element.
    auto fail = [&](const pugi::xml_node& node, const std::string& what) -> Error {
        return xmlError(xml, sourceName, node.offset_debug(), what);
    };
    pugi::xml_node root = (*doc)->child("Skeleton");
    if (!root) return fail((*doc)->first_child(), "the root element must be Skeleton");

    auto data = std::make_shared<SkeletonData>();
    data->name_ = root.attribute("name").value();
    for (pugi::xml_node a : root.children("Animation")) {
        Animation anim;
        anim.name = a.attribute("name").value();
        if (anim.name.empty()) return fail(a, "an Animation needs a name");
        if (data->find(anim.name)) return fail(a, "two animations are named " + anim.name);
        // Unlike an event's time, length has no default: a missing attribute reaches the number
        // parser as an empty string.
        auto length = parse::toDouble(a.attribute("length").value());
        if (!length || *length <= 0) return fail(a, "length must be a number of seconds above 0");
        anim.length = *length;
        for (pugi::xml_node e : a.children("Event")) {
            Event ev;
            ev.name = e.attribute("name").value();
            if (ev.name.empty()) return fail(e, "an Event needs a name");
            // A missing time reads as 0, the animation's start. Both ends are allowed: with a
            // length of 1.2, times 0 and 1.2 pass and 1.3 is an error.
            auto time = parse::toDouble(e.attribute("time").as_string("0"));
            if (!time || *time < 0 || *time > anim.length)
                return fail(e, "an event's time must lie within its animation");
            ev.time = *time;
            auto i = parse::toInt(e.attribute("int").as_string("0"));
            auto f = parse::toFloat(e.attribute("float").as_string("0"));
            if (!i || !f) return fail(e, "int and float must be numbers");
            ev.intValue = *i;
            ev.floatValue = *f;
            ev.stringValue = e.attribute("string").value();
            anim.events.push_back(std::move(ev));
        }
        for (pugi::xml_node k : a.children("Key")) {
            Key key;
            key.part = k.attribute("part").value();
            if (key.part.empty()) return fail(k, "a Key needs a part");
            auto time = parse::toDouble(k.attribute("time").as_string("0"));
            if (!time || *time < 0 || *time > anim.length)
                return fail(k, "a key's time must lie within its animation");
            key.time = *time;
            // An absent attribute leaves its optional empty, which differs from keying zero: a key
            // with only rot has no say in position, and sampling looks past it to the neighbouring
            // pos keys.
            if (pugi::xml_attribute pos = k.attribute("pos")) {
                auto v = parse::toVec2(pos.value());
                if (!v) return fail(k, "pos must be two numbers");
                key.pos = *v;
            }
            if (pugi::xml_attribute rot = k.attribute("rot")) {
                auto v = parse::toFloat(rot.value());
                if (!v) return fail(k, "rot must be a number of degrees");
                key.rot = *v;
            }
            if (pugi::xml_attribute scale = k.attribute("scale")) {
                auto v = parse::toFloat(scale.value());
                if (!v) return fail(k, "scale must be a number");
                key.scale = *v;
            }
            if (pugi::xml_attribute color = k.attribute("color")) {
                auto v = parse::toColor(color.value());
                if (!v) return fail(k, "color must be a colour such as #FFCC00");
                key.color = *v;
            }
            if (pugi::xml_attribute sprite = k.attribute("sprite")) key.sprite = sprite.value();
            anim.keys.push_back(std::move(key));
        }
        // Stable, so keys at the same time stay in file order, which permits a sudden jump. With
        // rot 0 and then rot 90 both keyed at 0.5, sampling heads for 0 before 0.5 and starts from
        // 90 at 0.5.
        std::stable_sort(anim.keys.begin(), anim.keys.end(),
                         [](const Key& x, const Key& y) { return x.time < y.time; });
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
        data->animations_.push_back(std::move(anim));
    }
    return std::shared_ptr<const SkeletonData>(std::move(data));
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::load(Resources& resources,
                                                               const std::string& path) {
    return resources.cachedParse<const SkeletonData>(path, &SkeletonData::parse);
}

}  // namespace engine
