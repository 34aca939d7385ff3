/*
 * Turns controller XML into an immutable, shared AnimatorController, or into an Error tied to the
 * offending element. Parsing makes two passes over the State elements: the first builds states
 * with their events and keys, the second resolves transitions to state indices, which needs the
 * full list of names. The AnyState transitions and the default state are resolved after that. The
 * first problem met ends the parse, so a caller gets a complete controller or none. load() runs
 * the same parser through the resource cache.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"

namespace engine {

namespace {

// Reads typed attributes and builds errors that point into the source. It holds only views, so the
// XML text and source name must outlive it; in parse() both are the caller's arguments. Each
// getter keeps two cases apart: an absent attribute yields the fallback, while one that is present
// but malformed is an error.
class Reader {
  public:
    Reader(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    // pugixml gives a node's position as an offset into the parsed text, so the text itself has to
    // go along for that offset to be of use in the message.
    Error fail(const pugi::xml_node& node, const std::string& what) const {
        return xmlError(text_, source_, node.offset_debug(), what);
    }

    Result<double> number(const pugi::xml_node& node, const char* name, double fallback) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return fallback;
        auto v = parse::toDouble(a.value());
        // Negative values are refused here, so state lengths, speeds and event times need no sign
        // check of their own.
        if (!v || *v < 0) return fail(node, std::string(name) + " must be a number of at least 0");
        return *v;
    }

    Result<bool> flag(const pugi::xml_node& node, const char* name, bool fallback) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return fallback;
        auto v = parse::toBool(a.value());
        if (!v) return fail(node, std::string(name) + " must be true or false");
        return *v;
    }

    // Takes no fallback, because 0 is a legitimate operand: the inner optional is empty when the
    // attribute is absent and holds 0 for equals="0".
    Result<std::optional<int>> integer(const pugi::xml_node& node, const char* name) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return std::optional<int>{};
        auto v = parse::toInt(a.value());
        if (!v) return fail(node, std::string(name) + " must be a whole number");
        return std::optional<int>{*v};
    }

  private:
    std::string_view text_;
    std::string_view source_;
};

// The "TIME:VALUE;…" list of a colour or sprite key, in rising time.
Status readValues(const pugi::xml_node& node, AnimatorController::Key& key) {
    const std::string text = node.attribute("values").value();
    // Starts below zero so that a first key at time 0 passes the order check.
    float last = -1;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        // Skips the gap left by a doubled or leading semicolon, so "0:A;;1:B" reads as two keys.
        if (item.empty()) continue;
        const size_t colon = item.find(':');
        auto time = parse::toFloat(colon == std::string::npos ? "" : item.substr(0, colon));
        // Only a step back in time is refused; two keys may share one time and keep their written
        // order.
        if (!time || *time < last) return Error{"a Key's values must be TIME:VALUE in rising time"};
        last = *time;
        const std::string value = item.substr(colon + 1);
        if (key.property == AnimatorController::KeyedProperty::Color) {
            auto c = parse::toColor(value);
            if (!c) return Error{"a Key's colour must be like #FFCC00, not '" + value + "'"};
            key.colors.emplace_back(*time, *c);
        } else {
            key.sprites.emplace_back(*time, value);
        }
    }
    // Only the list matching the property is ever filled, so both being empty means the attribute
    // was missing or held nothing but separators.
    if (key.colors.empty() && key.sprites.empty())
        return Error{"a Key needs values with at least one key"};
    return {};
}

}  // namespace

// A linear search whose result is the index that transitions and the default state store. parse()
// also relies on it for spotting duplicates, so names stay unique and the first match is the only
// one.
int AnimatorController::find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::parse(
    std::string_view xml, std::string_view sourceName) {
    auto doc = parseXml(xml, sourceName);
    if (!doc) return doc.error();
    Reader r(xml, sourceName);
    pugi::xml_node root = (*doc)->child("AnimatorController");
    if (!root) return r.fail((*doc)->first_child(), "the root element must be AnimatorController");

    auto controller = std::make_shared<AnimatorController>();
    // States first, so that transitions may name states further down.
    for (pugi::xml_node s : root.children("State")) {
        State state;
        state.name = s.attribute("name").value();
        if (state.name.empty()) return r.fail(s, "a State needs a name");
        // The new state is not in the list yet, so a hit can only be an earlier state of the same
        // name.
        if (controller->find(state.name) >= 0)
            return r.fail(s, "two states are named " + state.name);
        auto length = r.number(s, "length", 1);
        auto speed = r.number(s, "speed", 1);
        auto loop = r.flag(s, "loop", false);
        if (!length) return length.error();
        if (!speed) return speed.error();
        if (!loop) return loop.error();
        state.length = *length;
        state.speed = *speed;
        state.loop = *loop;
        for (pugi::xml_node e : s.children("Event")) {
            auto time = r.number(e, "time", 0);
            if (!time) return time.error();
            // An event exactly at the end is allowed: with length 0.5, time 0.5 passes and 0.6 is
            // refused. The length must therefore be stored before the events are read.
            if (*time > state.length)
                return r.fail(e, "an event after the end of its state never fires");
            std::string function = e.attribute("function").value();
            if (function.empty()) return r.fail(e, "an Event needs a function");
            state.events.push_back({*time, std::move(function), e.attribute("param").value()});
        }
        for (pugi::xml_node k : s.children("Key")) {
            static const std::pair<const char*, KeyedProperty> kProperties[] = {
                {"x", KeyedProperty::X},           {"y", KeyedProperty::Y},
                {"scale", KeyedProperty::Scale},   {"scaleX", KeyedProperty::ScaleX},
                {"scaleY", KeyedProperty::ScaleY}, {"rotation", KeyedProperty::Rotation},
                {"alpha", KeyedProperty::Alpha},   {"color", KeyedProperty::Color},
                {"sprite", KeyedProperty::Sprite},
            };
            const std::string_view property = k.attribute("property").value();
            const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                             [&](const auto& p) { return property == p.first; });
            // A missing property attribute reads as an empty string, matches no entry and ends up
            // here too.
            if (found == std::end(kProperties))
                return r.fail(k,
                              "a Key's property must be x, y, scale, scaleX, scaleY, "
                              "rotation, alpha, color or sprite");
            Key key{k.attribute("part").value(), found->second, {}, {}, {}};
            if (key.property == KeyedProperty::Color || key.property == KeyedProperty::Sprite) {
                // readValues knows nothing of the source, so its bare message is wrapped here to
                // gain the Key's position.
                if (Status st = readValues(k, key); !st) return r.fail(k, st.error().message);
            } else {
                auto curve = AnimationCurve::parse(k.attribute("curve").value());
                if (!curve) return r.fail(k, "a Key's curve: " + curve.error().message);
                if (curve->empty()) return r.fail(k, "a Key needs a curve with at least one key");
                key.curve = *curve;
            }
            state.keys.push_back(std::move(key));
        }
        // Establishes the by-time order that the header states for events, whatever their order in
        // the file. The sort is stable so that events at the same time stay in file order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        controller->states_.push_back(std::move(state));
    }
    if (controller->states_.empty()) return r.fail(root, "a controller needs at least one State");

    // Shared by the states and AnyState. It stores indices rather than names, so the states must
    // all be in place by now and must not be reordered or removed afterwards.
    auto readTransitions = [&](const pugi::xml_node& parent,
                               std::vector<Transition>& out) -> Status {
        for (pugi::xml_node t : parent.children("Transition")) {
            Transition tr;
            tr.to = controller->find(t.attribute("to").value());
            if (tr.to < 0)
                return r.fail(t, std::string("no state named '") + t.attribute("to").value() + "'");
            if (pugi::xml_attribute trig = t.attribute("trigger"))
                tr.triggers.push_back(trig.value());
            if (pugi::xml_attribute b = t.attribute("bool")) {
                // With bool= given and value= left out, the condition asks for true.
                auto value = r.flag(t, "value", true);
                if (!value) return value.error();
                tr.boolIs = std::make_pair(std::string(b.value()), *value);
            }
            tr.intName = t.attribute("int").value();
            auto eq = r.integer(t, "equals");
            auto gt = r.integer(t, "greater");
            auto lt = r.integer(t, "less");
            if (!eq) return eq.error();
            if (!gt) return gt.error();
            if (!lt) return lt.error();
            tr.intEquals = *eq;
            tr.intGreater = *gt;
            tr.intLess = *lt;
            auto exit = r.flag(t, "exit", false);
            if (!exit) return exit.error();
            tr.onExit = *exit;
            // An absent int attribute reads as an empty name, which stands for having no int
            // condition.
            const bool hasInt = !tr.intName.empty();
            // Either side alone is an error: int="Level" without a comparison gives true against
            // false, and so does equals="2" without a name. The optionals are tested for presence,
            // so equals="0" counts as a comparison. Several comparisons may be given together,
            // such as greater="1" less="5".
            if (hasInt != (tr.intEquals || tr.intGreater || tr.intLess))
                return r.fail(t, "an int condition needs both int= and equals=, greater= or less=");
            // A transition with no condition at all is refused, since "every condition holds"
            // would be true of it at once.
            if (tr.triggers.empty() && !tr.boolIs && !hasInt && !tr.onExit)
                return r.fail(t, "a Transition needs a trigger, bool, int or exit condition");
            out.push_back(std::move(tr));
        }
        return {};
    };
    // The index stays in step with the elements because the first pass added exactly one state per
    // State element, in this same order, or returned early.
    size_t i = 0;
    for (pugi::xml_node s : root.children("State")) {
        Status st = readTransitions(s, controller->states_[i++].transitions);
        if (!st) return st.error();
    }
    if (pugi::xml_node any = root.child("AnyState")) {
        Status st = readTransitions(any, controller->anyState_);
        if (!st) return st.error();
    }
    // Without the attribute the default stays at index 0, the first state in the file, which
    // exists because an empty controller was refused above.
    if (pugi::xml_attribute d = root.attribute("default")) {
        controller->defaultState_ = controller->find(d.value());
        if (controller->defaultState_ < 0)
            return r.fail(root, std::string("no state named '") + d.value() + "'");
    }
    return std::shared_ptr<const AnimatorController>(std::move(controller));
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::load(
    Resources& resources, const std::string& path) {
    // The cached object may be handed to many users, which is why it is const: whatever changes
    // during playback has to be kept outside it.
    return resources.cachedParse<const AnimatorController>(path, &AnimatorController::parse);
}

}  // namespace engine
