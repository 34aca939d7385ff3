#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Object;

// A scroll view: the content rect moves inside the viewport (this object when none is set) as
// it is dragged or scrolled. Clamped stops the content at its edges; Elastic lets it stretch
// past them and springs back; a released drag keeps moving with inertia and slows down by
// `decelerationRate` per second. Normalized positions are 0..1 per axis: horizontal 0 = left
// edge shown, 1 = right edge; vertical 0 = bottom, 1 = top.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;      // content units per wheel step
    Event<Vec2> onValueChanged;       // the normalized position, after it moved

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedOn(0); }
    float verticalNormalizedPosition() const { return normalizedOn(1); }
    void setHorizontalNormalizedPosition(float v) { setNormalizedOn(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalizedOn(1, v); }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

    // Fields: content, viewport, horizontal, vertical, movementType ("Unrestricted", "Elastic",
    // "Clamped"), elasticity, inertia, decelerationRate, scrollSensitivity.
    static void describe(Fields<ScrollRect>& f);

  protected:
    void lateUpdate() override;
    void onDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Object* viewObject() const;
    // In the units of the content's parent, where anchoredPosition lives.
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Vec2 parentUnitsPerPixel() const;
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentAnchoredPosition(Vec2 p);
    float normalizedOn(int axis) const;
    void setNormalizedOn(int axis, float value);

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool havePrevious_ = false;
};

}  // namespace engine
