/*
 * Turns presses, drags, arrow keys and setter calls into one clamped value and shows it through
 * the anchors of the fill and handle. Pointer input becomes a fraction of the track in updateDrag,
 * then a value in setNormalizedValue; arrow keys add or subtract a step. Both end in set(), which
 * clamps, stops if nothing changed, moves the visuals and then raises the event if asked. Template
 * loading writes the fields directly, so onEnable has to clamp and draw before the slider is used.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Slider::describe(Fields<Slider>& f) {
    Selectable::describe(f);
    auto number = [&f](const std::string& name, float Slider::*m) {
        f.custom(name, [name, m](Slider& s, std::string_view v) -> Status {
            auto x = parse::toFloat(v);
            if (!x) return Error{name + ": " + x.error().message};
            s.*m = *x;  // clamped when the slider is shown, whatever the attribute order
            return {};
        });
    };
    number("minValue", &Slider::minValue_);
    number("maxValue", &Slider::maxValue_);
    number("value", &Slider::value_);
    f.field("wholeNumbers", &Slider::wholeNumbers_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .custom("direction", [](Slider& s, std::string_view v) -> Status {
            // The order must match Direction, because the index found is cast to it: "RightToLeft"
            // and "1" both give index 1.
            static constexpr std::string_view kNames[] = {"LeftToRight", "RightToLeft",
                                                          "BottomToTop", "TopToBottom"};
            for (int i = 0; i < 4; ++i)
                if (v == kNames[i] || v == std::to_string(i)) {
                    s.direction_ = Direction(i);
                    return {};
                }
            return Error{"direction: '" + std::string(v) +
                         "' is not LeftToRight, RightToLeft, BottomToTop or TopToBottom"};
        });
}

void Slider::onEnable() {
    Selectable::onEnable();
    // Assigned directly rather than through set(), so bringing a template value into range
    // notifies no listener.
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // The bounds are sorted because std::clamp is undefined when the low bound exceeds the high
    // one, and minValue_ may be the larger.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as the start.
    if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0;
    // Measured from minValue_ even when the range runs backwards: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    setValue(lerp(minValue_, maxValue_, std::clamp(n, 0.0f, 1.0f)));
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (next == value_) return;
    value_ = next;
    // Drawn before the event, so listeners find the fill and handle already at the new value.
    updateVisuals();
    if (notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
    // Needed even when set() returns early: the value 5 stays valid when the range 0 to 10 becomes
    // 5 to 10, but its fraction drops from 0.5 to 0.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::updateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    auto at = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (Object* fill = fillRect.get()) {
        // Starts as the whole parent; only the slider's axis is narrowed. At n = 0.3 the fill
        // spans 0 to 0.3, or 0.7 to 1 when reversed. A Filled image keeps the full rect and shows
        // the value by its fill amount instead.
        Vec2 aMin{0, 0}, aMax{1, 1};
        auto* image = fill->getComponent<Image>();
        if (image && image->type == Image::Type::Filled)
            image->setFillAmount(n);
        else if (reversed())
            at(aMin) = 1 - n;
        else
            at(aMax) = n;
        fill->transform().isRect = true;
        fill->transform().anchorMin = aMin;
        fill->transform().anchorMax = aMax;
    }
    if (Object* handle = handleRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        // Both anchors meet at one point on the axis, so the handle moves without stretching;
        // across it they still span the parent.
        at(aMin) = at(aMax) = reversed() ? 1 - n : n;
        handle->transform().isRect = true;
        handle->transform().anchorMin = aMin;
        handle->transform().anchorMax = aMax;
    }
}

bool Slider::mayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && isInteractable() && e.button == PointerButton::Left;
}

void Slider::updateDrag(const PointerEventData& e) {
    // The track is the handle's parent, or the fill's when there is no handle.
    Object* track = nullptr;
    if (Object* h = handleRect.get()) track = h->parent();
    if (!track)
        if (Object* f = fillRect.get()) track = f->parent();
    if (!track) return;
    Rect r = screenRect(track);
    const float size = horizontal() ? r.width : r.height;
    if (size <= 0) return;
    // Removes the grab offset to get the handle's centre. Grabbed 6 pixels right of centre with
    // the pointer at 106, the centre is 100; on a track from 50 with width 200, t is 0.25.
    Vec2 p = e.position - offset_;
    float t = horizontal() ? (p.x - r.x) / size : (p.y - r.y) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
    if (!mayDrag(e)) return;
    Selectable::onPointerDown(e);
    // Cleared first, since updateDrag subtracts it and an earlier grab may have left a value.
    offset_ = {};
    // Grabbing the handle keeps it under the finger; pressing the track jumps there.
    Object* handle = handleRect.get();
    if (handle && screenRect(handle).contains(e.position))
        offset_ = e.position - screenRect(handle).center();
    else
        updateDrag(e);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::onDrag(PointerEventData& e) {
    // Checked on each drag event, so a slider disabled in the middle of a drag stops following the
    // pointer.
    if (mayDrag(e)) updateDrag(e);
}

float Slider::stepSize() const {
    // Negative when maxValue_ is below minValue_, so a positive step count still leads towards
    // maxValue_.
    return wholeNumbers_ ? 1 : (maxValue_ - minValue_) * 0.1f;
}

void Slider::onMove(AxisEventData& e) {
    const bool alongAxis =
        horizontal() ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                     : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
    if (alongAxis && isActiveAndEnabled() && isInteractable()) {
        // Along its own axis the arrows change the value, unless a neighbour is named there.
        Selectable* named = nullptr;
        if (navigation.mode == Navigation::Mode::Explicit) {
            switch (e.moveDir) {
                case MoveDirection::Left:
                    named = findSelectableOnLeft();
                    break;
                case MoveDirection::Right:
                    named = findSelectableOnRight();
                    break;
                case MoveDirection::Up:
                    named = findSelectableOnUp();
                    break;
                case MoveDirection::Down:
                    named = findSelectableOnDown();
                    break;
                case MoveDirection::None:
                    break;
            }
        }
        if (!named) {
            const bool towardsEnd =
                e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
            // Reversal swaps the sign: with RightToLeft, the left arrow has towardsEnd false and
            // reversed() true, so the value gains a step.
            setValue(value_ + (towardsEnd != reversed() ? stepSize() : -stepSize()));
            // The move is used up here even at the end of the range, so the selection stays on the
            // slider.
            return;
        }
    }
    Selectable::onMove(e);
}

}  // namespace engine
