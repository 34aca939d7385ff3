#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Object;

// A value between minValue and maxValue picked by pressing or dragging along the slider. The
// fill rect grows from the start to the value; the handle sits at the value. Both are moved
// through their anchors inside their parents, which are the slider's track.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<Object> fillRect;
    Ref<Object> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    Direction direction() const { return direction_; }
    // Each re-clamps the value (notifying when that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);
    void setDirection(Direction d);

    void onPointerDown(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onMove(AxisEventData& e) override;

    // Fields: the selectable's, plus minValue, maxValue, value, wholeNumbers, direction
    // ("LeftToRight"…), fillRect and handleRect.
    static void describe(Fields<Slider>& f);

  protected:
    void onEnable() override;

  private:
    bool horizontal() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    float clampValue(float v) const;
    float stepSize() const;
    void set(float v, bool notify);
    void updateVisuals();
    void updateDrag(const PointerEventData& e);
    bool mayDrag(const PointerEventData& e) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Vec2 offset_;  // from the handle's centre to where it was grabbed, screen pixels
};

}  // namespace engine
