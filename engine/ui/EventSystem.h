#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/ui/EventData.h"

namespace engine {

class Input;

// Turns the frame's mouse, touches and keys into UI events. Each frame (in the input phase,
// after Input has applied what was fed) it sends pointer events to the topmost raycast target
// in drawing order (a blocking target, such as a full-screen touch blocker, hides what lies
// below it), keeps the one current selection, and, while `sendNavigationEvents` is on, moves
// the selection with the arrow keys, submits it with Return, keypad Enter or Space and cancels
// with Escape. A selection whose centre lies under a blocking target drawn above it (a popup's
// dark layer over the screen below) is cleared at the start of the frame, so keys never reach a
// control that the top screen covers.
//
// A component on an object of the stage ("EventSystem"); when several are enabled, the one
// enabled last does the work.
class EventSystem : public Component {
  public:
    static EventSystem* current(const Engine& engine);
    // The current event system, or a new one on a new root object "EventSystem".
    static EventSystem& ensure(Engine& engine);

    // The toolkit's own keyboard navigation (arrow moves, submit, cancel).
    bool sendNavigationEvents = true;
    // How far (screen pixels) a pressed pointer travels before a drag begins.
    float pixelDragThreshold = 10;
    // Selected when the event system is first shown.
    Ref<Object> firstSelectedGameObject;

    Object* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous selection and selects `o` (none clears it). A selection made from
    // inside a select or deselect notification is refused and logged.
    void setSelectedGameObject(Object* o);
    bool alreadySelecting() const { return selecting_; }

    // The topmost raycast target at a screen point; none when nothing takes hits there.
    Object* raycast(Vec2 screenPoint) const;
    // Whether the pointer (default: the mouse) is over a raycast target.
    bool isPointerOverGameObject(int pointerId = -1) const;
    // A tracked pointer's state; none when that pointer is not known.
    const PointerEventData* pointerData(int pointerId) const;

    // Presses and releases the pointer at the centre of the object's screen rect, through
    // Input: down on the next frame, up on the one after, so blockers and the app's input gate
    // count as for a child's tap. Fails when the object is missing or hidden (nothing is
    // tapped), and when its centre is covered by another object or takes no hits at all (the
    // tap is still made, and whatever lies there gets it, as it would from a finger); the error
    // names what covers it.
    Status tapObject(Object* o);

    // One frame of event processing; run by the frame hook.
    void process();

    // "Canvas/Panel/Button": an object's names from its root, for messages.
    static std::string pathOf(const Object* o);

  protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    PointerEventData& pointer(int id);
    bool sendUpdateSelected();
    bool sendMove(Input& in);
    bool sendSubmitOrCancel(Input& in);
    void processMouse(Input& in);
    void processTouches(Input& in);
    void processPress(PointerEventData& p, bool pressed, bool released);
    void processDrag(PointerEventData& p);
    void handleEnterAndExit(PointerEventData& p, Object* newEnter);
    void deselectIfSelectionChanged(Object* hit);
    void deselectIfCovered();

    Engine::HookId hook_ = 0;
    bool hooked_ = false;
    Ref<Object> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    // Arrow-key repeat while held: first after kRepeatDelay, then every kRepeatPeriod.
    int moveKeyHeld_ = 0;
    double nextMoveRepeat_ = 0;
};

}  // namespace engine
