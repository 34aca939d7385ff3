/*
 * Works out how big an object wants to be along one axis. layoutSizesOf turns each active layout
 * component into a Report with a priority, then lets three Best values, for minimum, preferred and
 * flexible size, pick their winners independently. One component can therefore decide the minimum
 * while another decides the preferred size. takesPartInLayout is the separate test for whether a
 * group places the object at all.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

namespace {

// One component's report along an axis; negative sizes are not given.
struct Report {
    int priority;
    LayoutSizes sizes;
};

Report textReport(const Text& t, RectAxis axis) {
    const Engine& e = t.engine();
    // The width is measured without wrapping. The minimum of 0 lets text shrink, and -1 leaves the
    // flexible size to other components.
    if (axis == RectAxis::Horizontal)
        return {0, {0, TextMeasure::measure(e, t, TextMeasure::kNoWrap).x, -1}};
    // Wrapped at the width the rect has now: the horizontal pass has already set it.
    float width = localRect(t.object()).width;
    return {0, {0, TextMeasure::measure(e, t, width).y, -1}};
}

Report imageReport(const Image& img, RectAxis axis) {
    // Sliced and tiled pictures report their borders, which our sprites do not have.
    bool whole = img.type == Image::Type::Simple || img.type == Image::Type::Filled;
    Vec2 n = whole ? img.nativeSize() : Vec2{};
    return {0, {0, axis == RectAxis::Horizontal ? n.x : n.y, -1}};
}

Report elementReport(const LayoutElement& le, RectAxis axis) {
    bool h = axis == RectAxis::Horizontal;
    return {le.layoutPriority,
            {h ? le.minWidth : le.minHeight, h ? le.preferredWidth : le.preferredHeight,
             h ? le.flexibleWidth : le.flexibleHeight}};
}

// Starts below every real priority, so the first size that is not negative wins, even a 0. If text
// offers 80 at priority 0 and a layout element 50 at priority 1, the result is 50; if the element
// offers -1, the 80 stays.
struct Best {
    float value;
    int priority = INT_MIN;
    void offer(float v, int p) {
        if (v < 0) return;
        if (p > priority || (p == priority && v > value)) {
            value = v;
            priority = p;
        }
    }
};

}  // namespace

LayoutSizes layoutSizesOf(const Object* o, RectAxis axis) {
    std::vector<Report> reports;
    for (auto& c : o->components()) {
        if (!c->isAlive() || !c->isActiveAndEnabled()) continue;
        // The first matching type decides, so a component reports at most once.
        if (auto* le = dynamic_cast<const LayoutElement*>(c.get()))
            reports.push_back(elementReport(*le, axis));
        else if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()))
            reports.push_back({0, g->calculateLayout(axis)});
        else if (auto* t = dynamic_cast<const Text*>(c.get()))
            reports.push_back(textReport(*t, axis));
        else if (auto* i = dynamic_cast<const Image*>(c.get()))
            reports.push_back(imageReport(*i, axis));
    }
    Best min{0}, preferred{0}, flexible{0};
    for (const Report& r : reports) {
        min.offer(r.sizes.min, r.priority);
        preferred.offer(r.sizes.preferred, r.priority);
        flexible.offer(r.sizes.flexible, r.priority);
    }
    // A minimum of 60 with a preferred size of 40 reports 60 for both.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool takesPartInLayout(const Object* o) {
    if (!o->activeInHierarchy()) return false;
    // One active element with ignoreLayout set is enough to exclude the object; a disabled one has
    // no say.
    for (auto* le : o->getComponents<LayoutElement>())
        if (le->isActiveAndEnabled() && le->ignoreLayout) return false;
    return true;
}

}  // namespace engine
