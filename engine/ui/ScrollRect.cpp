/*
 * Moves a content rect under a view rect by writing the content's anchoredPosition. Drag and wheel
 * handlers set the position directly, while lateUpdate coasts or springs it between drags,
 * measures the drag speed and reports movement. Both paths use calculateOffset, which compares the
 * content and view bounds and returns the correction that closes a gap at an edge. Bounds, pointer
 * movement and positions must all be in the units of the content's parent before they are
 * combined. The drag start points and velocity_ carry state from one call to the next.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// Lets the per-axis loops share one body: axis 0 is x and any other value is y. This overload
// returns a reference, so it can be assigned through.
float& at(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged past its edge by `overStretching` appears to move: less and less
// the further it is pulled.
float rubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below. The result keeps the sign of the pull and
    // stays below viewSize: 100 past the edge of a 100 wide view gives 1 - 1/1.55, about 35.5.
    if (viewSize <= 0) return 0;
    float s = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
    return s * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp step).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of 0 from dividing by zero; the content then snaps back almost
    // at once.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which keeps the step stable when a frame is long.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side. Stopping there with no
    // velocity keeps the spring from swinging past the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Indexed by the values of MovementType, so the order here must match the enum.
const char* kMovementNames[] = {"Unrestricted", "Elastic", "Clamped"};

}  // namespace

void ScrollRect::describe(Fields<ScrollRect>& f) {
    f.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .custom("movementType", [](ScrollRect& s, std::string_view v) -> Status {
            // Accepts the name or its number as text, so "Clamped" and "2" are the same. Other
            // text returns an error and leaves movementType as it was.
            for (int i = 0; i < 3; ++i)
                if (v == kMovementNames[i] || v == std::to_string(i)) {
                    s.movementType = MovementType(i);
                    return {};
                }
            return Error{"movementType: '" + std::string(v) +
                         "' is not Unrestricted, Elastic or Clamped"};
        });
}

Object* ScrollRect::viewObject() const {
    return viewport ? viewport.get() : object();
}

// Converts pointer pixels to anchoredPosition units by undoing the parent's world scale and the
// canvas scale. With a parent scale of 2 and a canvas factor of 3, one pixel is 1/6 unit. A zero
// scale gives 0 instead of a division by zero.
Vec2 ScrollRect::parentUnitsPerPixel() const {
    Object* c = content.get();
    Vec2 scale{1, 1};
    if (c && c->parent()) scale = worldScale(c->parent());
    float pixels = c ? canvasScaleFactor(c) : 1;
    return {scale.x != 0 ? 1 / (scale.x * pixels) : 0, scale.y != 0 ? 1 / (scale.y * pixels) : 0};
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Rect r = worldRect(viewObject());
    // Multiplying the canvas factor back in leaves only the division by the parent's scale,
    // because worldRect is treated as not yet scaled to pixels. contentBounds does the same, which
    // keeps the two comparable.
    Vec2 k = parentUnitsPerPixel() * (content ? canvasScaleFactor(content.get()) : 1);
    return {{r.x * k.x, r.y * k.y}, {(r.x + r.width) * k.x, (r.y + r.height) * k.y}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    Object* c = content.get();
    if (!c) return {};
    Rect r = worldRect(c);
    Vec2 k = parentUnitsPerPixel() * canvasScaleFactor(c);
    Bounds b{{r.x * k.x, r.y * k.y}, {(r.x + r.width) * k.x, (r.y + r.height) * k.y}};
    // Content smaller than the view counts as view-sized, placed by its pivot, so that it
    // rests at its pivot's side instead of wandering.
    Bounds v = viewBounds();
    Vec2 pivot = c->transform().pivot;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = at(v.size(), axis) - at(b.size(), axis);
        if (excess <= 0) continue;
        // With a view of 0..100, content at 60..100 and a pivot of 1, the excess is 60 and the
        // centre 80 - 30 = 50, so the bounds become 0..100 and the content rests at the top.
        float centre = (at(b.min, axis) + at(b.max, axis)) / 2 - excess * (at(pivot, axis) - 0.5f);
        float half = at(v.size(), axis) / 2;
        at(b.min, axis) = centre - half;
        at(b.max, axis) = centre + half;
    }
    return b;
}

// Returns the correction needed after the content has moved by `delta`, without moving it. With a
// view of 0..100 and content of 0..300, a delta of 20 leaves a gap at the low edge and returns
// -20. Since contentBounds is at least view-sized, there is no real gap at both edges at once.
// Axes that do not scroll get 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds c = contentBounds(), v = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = at(c.min, axis) + at(delta, axis), hi = at(c.max, axis) + at(delta, axis);
        float minOffset = at(v.min, axis) - lo, maxOffset = at(v.max, axis) - hi;
        if (minOffset < -0.001f)
            at(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            at(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
    Object* c = content.get();
    if (!c) return;
    Transform& t = c->transform();
    // An axis that does not scroll keeps its present position, whatever the caller computed.
    if (!horizontal) p.x = t.anchoredPosition.x;
    if (!vertical) p.y = t.anchoredPosition.y;
    t.anchoredPosition = p;
}

float ScrollRect::normalizedOn(int axis) const {
    if (!content) return 0;
    Bounds c = contentBounds(), v = viewBounds();
    float hidden = at(c.size(), axis) - at(v.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return at(v.min, axis) > at(c.min, axis) ? 1.0f : 0.0f;
    return (at(v.min, axis) - at(c.min, axis)) / hidden;
}

void ScrollRect::setNormalizedOn(int axis, float value) {
    Object* c = content.get();
    if (!c) return;
    Bounds cb = contentBounds(), v = viewBounds();
    float hidden = at(cb.size(), axis) - at(v.size(), axis);
    // Inverts normalizedOn: with a view of 0..100 and content of -50..250, 200 is hidden, so a
    // value of 0.5 wants the minimum at -100 and shifts the content by -50. The value is not
    // limited to 0..1.
    float wantedMin = at(v.min, axis) - value * hidden;
    Vec2& p = c->transform().anchoredPosition;
    float next = at(p, axis) + wantedMin - at(cb.min, axis);
    // Tiny differences are ignored so that setting the current value again does not stop a
    // coasting view.
    if (std::abs(at(p, axis) - next) > 0.01f) {
        at(p, axis) = next;
        at(velocity_, axis) = 0;
    }
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    setNormalizedOn(0, p.x);
    setNormalizedOn(1, p.y);
}

// Catches content that is still coasting before a drag begins.
void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    pointerStart_ = e.position;
    contentStart_ = content->transform().anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vec2 k = parentUnitsPerPixel();
    // Measured from the start of the drag rather than the last event, so rounding and edge
    // corrections do not build up.
    Vec2 moved = e.position - pointerStart_;
    Vec2 position = contentStart_ + Vec2{moved.x * k.x, moved.y * k.y};
    Vec2 offset = calculateOffset(position - content->transform().anchoredPosition);
    // This puts the content exactly at its edge. Elastic then gives part of the overshoot back:
    // pulled 100 past in a 100 wide view, the offset is -100 and subtracting about -35.5 leaves
    // the content 35.5 past.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Vec2 view = viewBounds().size();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.y);
    }
    setContentAnchoredPosition(position);
}

// velocity_ is kept, for lateUpdate to coast with.
void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // a wheel turned up shows what lies above
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger of the two wheel directions, so a
        // sideways wheel still moves a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->transform().anchoredPosition + delta * scrollSensitivity;
    // Elastic content may pass its edge here; lateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position = position + calculateOffset(position - content->transform().anchoredPosition);
    setContentAnchoredPosition(position);
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::lateUpdate() {
    Object* c = content.get();
    if (!c) return;
    const float dt = float(engine().clock().unscaledDeltaTime());
    Vec2 position = c->transform().anchoredPosition;
    if (dt > 0 && !dragging_) {
        Vec2 offset = calculateOffset({});
        if (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) {
            for (int axis = 0; axis < 2; ++axis) {
                // Past an edge the spring replaces inertia on that axis and starts from the
                // coasting velocity, so the motion has no jump.
                if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
                    float speed = at(velocity_, axis);
                    at(position, axis) =
                        smoothDamp(at(position, axis), at(position, axis) + at(offset, axis), speed,
                                   elasticity, dt);
                    at(velocity_, axis) = std::abs(speed) < 1 ? 0 : speed;
                } else if (inertia) {
                    float& v = at(velocity_, axis);
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, about 0.37 of the speed is left after half a second. Speeds below 1
                    // unit per second become 0, so the motion ends.
                    v *= std::pow(decelerationRate, dt);
                    if (std::abs(v) < 1) v = 0;
                    at(position, axis) += v * dt;
                } else {
                    at(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position = position + calculateOffset(position - c->transform().anchoredPosition);
            setContentAnchoredPosition(position);
        }
    }
    Vec2 now = c->transform().anchoredPosition;
    if (dragging_ && inertia && dt > 0 && havePrevious_) {
        Vec2 fresh = (now - previousPosition_) / dt;
        // Blends in the measured drag speed so that one uneven frame does not decide the release:
        // at dt 0.02 the new sample weighs 0.2.
        velocity_ = lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    // Comparing with the last frame also catches moves made by other code. The first update only
    // records a position. If a listener moves the content, previousPosition_ still gets the
    // earlier value, so the next update reports that move.
    if (havePrevious_ && !(now == previousPosition_)) onValueChanged.raise(normalizedPosition());
    previousPosition_ = now;
    havePrevious_ = true;
}

}  // namespace engine
