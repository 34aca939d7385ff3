#pragma once

#include "engine/ui/EventData.h"

namespace engine {

// The UI events a component can take by implementing the matching interface. The event system
// delivers an event to the first object, from the hit object up its parents, that has an
// active and enabled component with that interface, and there to every such component.

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};

// Sent at the press to the object that would take the drag, before any drag begins: a slider
// turns the drag threshold off here so that it follows the finger at once.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

// Sent to the object under the pointer where a drag ends.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};

class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect(BaseEventData& e) = 0;
};

class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect(BaseEventData& e) = 0;
};

// Sent each frame to the selected object before navigation; using the event stops the
// navigation of that frame.
class IUpdateSelectedHandler {
  public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void onUpdateSelected(BaseEventData& e) = 0;
};

class IMoveHandler {
  public:
    virtual ~IMoveHandler() = default;
    virtual void onMove(AxisEventData& e) = 0;
};

class ISubmitHandler {
  public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit(BaseEventData& e) = 0;
};

class ICancelHandler {
  public:
    virtual ~ICancelHandler() = default;
    virtual void onCancel(BaseEventData& e) = 0;
};

}  // namespace engine
