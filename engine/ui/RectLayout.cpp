/*
 * Computes where UI objects lie by walking up the parent chain on each call; nothing is cached, so
 * results follow the current transform fields. Sizes come from localRect and parentRectOf, which
 * call each other upward until they reach a root or an object that is not a rect. Positions come
 * from worldFrame, which combines each parent's position, turn and scale. The setters invert these
 * formulas and write anchors, sizeDelta and anchoredPosition. Screen functions multiply or divide
 * canvas units by the root canvas's scale factor.
 */
#include "engine/ui/RectLayout.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// Only a canvas without a parent is driven; a nested one is laid out like other objects.
bool isDrivenCanvas(const Object* o) {
    return !o->parent() && o->getComponent<Canvas>();
}

float& axisOf(Vec2& v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

// The canvas area a root is laid out in: the screen in canvas units.
Rect canvasArea(const Object* root) {
    ScreenMetrics m = Screen::metricsOf(root->engine());
    float s = canvasScaleFactor(root);
    return {0, 0, m.width / s, m.height / s};
}

// The point between the anchors chosen by the pivot, in the parent's space.
Vec2 anchorReference(const Object* o) {
    // If the parent's rect runs from -100 to 100 and the anchors are 0 and 1, a pivot of 0.25 puts
    // the reference at -50.
    const Transform& t = o->transform();
    Rect p = parentRectOf(o);
    Vec2 aMin{p.x + t.anchorMin.x * p.width, p.y + t.anchorMin.y * p.height};
    Vec2 aMax{p.x + t.anchorMax.x * p.width, p.y + t.anchorMax.y * p.height};
    return {lerp(aMin.x, aMax.x, t.pivot.x), lerp(aMin.y, aMax.y, t.pivot.y)};
}

// Where an object's own space lies in canvas units: its pivot, turn and scale.
struct Frame {
    Vec2 origin;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    float z = 0;

    // Scales, then turns, then moves; unapply must undo these in the reverse order.
    Vec2 apply(Vec2 p) const {
        Vec2 s{p.x * scale.x, p.y * scale.y};
        float r = rotation * std::numbers::pi_v<float> / 180;
        float c = std::cos(r), n = std::sin(r);
        return {origin.x + s.x * c - s.y * n, origin.y + s.x * n + s.y * c};
    }
    Vec2 unapply(Vec2 p) const {
        Vec2 d = p - origin;
        float r = -rotation * std::numbers::pi_v<float> / 180;
        float c = std::cos(r), n = std::sin(r);
        Vec2 s{d.x * c - d.y * n, d.x * n + d.y * c};
        // A zero scale collapses the space; any point of it maps to the origin.
        return {scale.x != 0 ? s.x / scale.x : 0, scale.y != 0 ? s.y / scale.y : 0};
    }
};

Frame worldFrame(const Object* o) {
    Vec3 local = localPositionOf(o);
    const Transform& t = o->transform();
    // Ends the recursion: a driven canvas contributes no turn and a scale of 1, whatever its
    // transform holds.
    if (isDrivenCanvas(o)) return {local.xy(), 0, {1, 1}, local.z};
    Frame parent;
    if (o->parent()) parent = worldFrame(o->parent());
    // The object's position is turned and scaled by its parents only; its own turn and scale
    // affect its rect and its children.
    return {parent.apply(local.xy()),
            parent.rotation + t.localEulerAngles.z,
            {parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y},
            parent.z + local.z};
}

Frame parentFrame(const Object* o) {
    return o->parent() ? worldFrame(o->parent()) : Frame{};
}

}  // namespace

Rect parentRectOf(const Object* o) {
    if (const Object* p = o->parent()) return localRect(p);
    return canvasArea(o);
}

Rect localRect(const Object* o) {
    const Transform& t = o->transform();
    if (isDrivenCanvas(o)) {
        Rect a = canvasArea(o);
        return {-a.width / 2, -a.height / 2, a.width, a.height};
    }
    Vec2 size = t.sizeDelta;
    if (t.isRect) {
        Rect p = parentRectOf(o);
        // With anchors 0 and 1, a parent 400 wide and a sizeDelta of -20, the width is 380; a
        // pivot of 0.5 then puts the left edge at -190.
        size = {(t.anchorMax.x - t.anchorMin.x) * p.width + t.sizeDelta.x,
                (t.anchorMax.y - t.anchorMin.y) * p.height + t.sizeDelta.y};
    }
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

Vec3 localPositionOf(const Object* o) {
    const Transform& t = o->transform();
    if (isDrivenCanvas(o)) {
        Rect a = canvasArea(o);
        // The pivot sits at the centre of the area, so the rect from localRect starts at canvas
        // point (0, 0).
        return {a.width / 2, a.height / 2, t.localPosition.z};
    }
    if (!t.isRect) return t.localPosition;
    Vec2 p = anchorReference(o) + t.anchoredPosition;
    return {p.x, p.y, t.localPosition.z};
}

void setLocalPosition(Object* o, Vec3 position) {
    Transform& t = o->transform();
    t.localPosition = position;
    // For a rect, x and y are read back from anchoredPosition, so it must be updated too. The
    // value is relative to the anchors, so the object moves if the parent is resized later.
    if (t.isRect) t.anchoredPosition = position.xy() - anchorReference(o);
}

Vec3 worldPosition(const Object* o) {
    Frame f = worldFrame(o);
    return {f.origin.x, f.origin.y, f.z};
}

void setWorldPosition(Object* o, Vec3 position) {
    if (isDrivenCanvas(o)) return;  // a root canvas always covers the screen
    // World position goes back through the parent's frame, not the object's own, since the
    // object's turn and scale do not move its pivot.
    Frame parent = parentFrame(o);
    Vec2 local = parent.unapply(position.xy());
    setLocalPosition(o, {local.x, local.y, position.z - parent.z});
}

Rect worldRect(const Object* o) {
    Frame f = worldFrame(o);
    Rect r = localRect(o);
    // Turning affects only the origin here, not the corners. With an origin of 0, a rect from -50
    // to 50 and a scale of -2, x0 is 100 and x1 is -100, giving a left edge of -100 and a width of
    // 200.
    float x0 = f.origin.x + r.x * f.scale.x, x1 = f.origin.x + (r.x + r.width) * f.scale.x;
    float y0 = f.origin.y + r.y * f.scale.y, y1 = f.origin.y + (r.y + r.height) * f.scale.y;
    // A negative scale mirrors the rect; it still covers the same area.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vec2 worldScale(const Object* o) {
    return worldFrame(o).scale;
}

float worldRotation(const Object* o) {
    return worldFrame(o).rotation;
}

Object* rootCanvasObject(const Object* o) {
    // The stage owns every object mutably; a const view of one does not make its canvas const.
    Object* found = nullptr;
    // The walk goes on past the first canvas found, so the topmost one wins.
    for (Object* p = const_cast<Object*>(o); p; p = p->parent())
        if (p->getComponent<Canvas>()) found = p;
    return found;
}

float canvasScaleFactor(const Object* o) {
    Object* root = rootCanvasObject(o);
    if (!root) return 1;
    auto* scaler = root->getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float s = scaler->scaleFactor();
    // A factor of zero or below falls back to 1, because canvasArea and screenToCanvas divide by
    // it.
    return s > 0 ? s : 1;
}

Vec2 canvasToScreen(const Object* canvasObject, Vec2 canvasPoint) {
    return canvasPoint * canvasScaleFactor(canvasObject);
}

Vec2 screenToCanvas(const Object* canvasObject, Vec2 screenPoint) {
    return screenPoint / canvasScaleFactor(canvasObject);
}

Vec3 screenToWorldPoint(const Object* canvasObject, Vec3 screenPoint) {
    const Vec2 p = screenToCanvas(canvasObject, {screenPoint.x, screenPoint.y});
    return {p.x, p.y, screenPoint.z};
}

Rect screenRect(const Object* o) {
    Rect r = worldRect(o);
    float s = canvasScaleFactor(o);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 offsetMin(const Object* o) {
    const Transform& t = o->transform();
    return {t.anchoredPosition.x - t.sizeDelta.x * t.pivot.x,
            t.anchoredPosition.y - t.sizeDelta.y * t.pivot.y};
}

Vec2 offsetMax(const Object* o) {
    const Transform& t = o->transform();
    return {t.anchoredPosition.x + t.sizeDelta.x * (1 - t.pivot.x),
            t.anchoredPosition.y + t.sizeDelta.y * (1 - t.pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With anchoredPosition 10, sizeDelta
// 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -30 gives sizeDelta 90 and
// position 15, and the maximum is still 60.
void setOffsetMin(Object* o, Vec2 offset) {
    Transform& t = o->transform();
    Vec2 d = offset - offsetMin(o);
    t.sizeDelta = t.sizeDelta - d;
    t.anchoredPosition = t.anchoredPosition + Vec2{d.x * (1 - t.pivot.x), d.y * (1 - t.pivot.y)};
}

// The mirror case: the position shifts by the pivot's share of the change, which keeps the
// lower-left corner in place.
void setOffsetMax(Object* o, Vec2 offset) {
    Transform& t = o->transform();
    Vec2 d = offset - offsetMax(o);
    t.sizeDelta = t.sizeDelta + d;
    t.anchoredPosition = t.anchoredPosition + Vec2{d.x * t.pivot.x, d.y * t.pivot.y};
}

void setSizeWithCurrentAnchors(Object* o, RectAxis axis, float size) {
    Transform& t = o->transform();
    float parentSize = 0;
    if (t.isRect) {
        Rect p = parentRectOf(o);
        parentSize = axis == RectAxis::Horizontal ? p.width : p.height;
    }
    // Subtracts what the anchors already span: a size of 300 in a parent 400 wide with anchors 0
    // and 1 needs a sizeDelta of -100.
    axisOf(t.sizeDelta, axis) =
        size - parentSize * (axisOf(t.anchorMax, axis) - axisOf(t.anchorMin, axis));
}

void setInsetAndSizeFromParentEdge(Object* o, RectEdge edge, float inset, float size) {
    Transform& t = o->transform();
    RectAxis axis = edge == RectEdge::Left || edge == RectEdge::Right ? RectAxis::Horizontal
                                                                      : RectAxis::Vertical;
    bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    // Turns the object into a rect if it was not one, since anchors are read only for rects.
    t.isRect = true;
    axisOf(t.anchorMin, axis) = anchor;
    // With both anchors on the same edge the parent's size drops out, so sizeDelta is the full
    // size along this axis.
    axisOf(t.anchorMax, axis) = anchor;
    axisOf(t.sizeDelta, axis) = size;
    float pivot = axisOf(t.pivot, axis);
    // Places the pivot, not the edge. With inset 10, size 100 and pivot 0.5 this gives 60 from the
    // left edge, or -60 from the right.
    axisOf(t.anchoredPosition, axis) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
}

}  // namespace engine
