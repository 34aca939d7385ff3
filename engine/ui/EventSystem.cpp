/*
 * Turns each frame's mouse, touch and key state into calls on the handlers of UI objects. Enabling
 * an instance hooks process into the frame, where every instance but the one current returns stops
 * at once. Pointer input runs from raycast through the press, enter and exit, and drag steps,
 * which share one PointerEventData per button or finger, kept in pointers_ across frames. Key
 * input goes to the selected object instead, and a handler that uses an event stops the key steps
 * after it. The order of the steps matters throughout, since each reads state the one before has
 * left.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// The enabled event systems of an engine, in the order they were enabled.
struct EnabledEventSystems {
    // The newest is at the back, which is the end current searches from.
    std::vector<Ref<EventSystem>> list;
};

// Creates the list on first use; code that only reads asks the engine for the service directly and
// accepts null.
EnabledEventSystems& enabledList(Engine& engine) {
    if (auto* l = engine.service<EnabledEventSystems>()) return *l;
    return *engine.services().set(std::make_shared<EnabledEventSystems>());
}

// Two presses of one object this close together (real seconds) count as a double click.
constexpr double kDoubleClickTime = 0.3;
// Held arrow keys move the selection again after this delay, then at this period.
constexpr double kRepeatDelay = 0.5;
constexpr double kRepeatPeriod = 0.1;

constexpr int kMouseLeft = -1, kMouseRight = -2, kMouseMiddle = -3;

// Keeps the outgoing object in lastPress, which the double click test needs. Pressing A and
// releasing it leaves pointerPress null and lastPress A, so a second press on A can be recognised.
// Setting the same object again changes nothing, so clearing twice does not lose lastPress.
void setPointerPress(PointerEventData& p, Object* o) {
    if (p.pointerPress.get() == o) return;
    p.lastPress = p.pointerPress;
    p.pointerPress = o;
}

}  // namespace

EventSystem* EventSystem::current(const Engine& engine) {
    auto* l = engine.service<EnabledEventSystems>();
    if (!l) return nullptr;
    // The instance enabled last wins, and when it is disabled the one enabled before it takes over
    // again.
    for (auto it = l->list.rbegin(); it != l->list.rend(); ++it)
        if (EventSystem* es = it->get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

EventSystem& EventSystem::ensure(Engine& engine) {
    if (EventSystem* es = current(engine)) return *es;
    return *engine.stage().createObject("EventSystem")->addComponent<EventSystem>();
}

void EventSystem::onEnable() {
    Input::install(engine());
    auto& l = enabledList(engine());
    // Removing its own entry first moves a re-enabled instance to the back without a duplicate,
    // and entries whose object is gone are dropped on the way.
    std::erase_if(l.list, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    l.list.emplace_back(this);
    if (!hooked_) {
        // The hook captures this, so it must not outlive the component: onDisable removes it. The
        // flag prevents a second hook, which would process each frame twice.
        hook_ = engine().addFrameHook(FramePhase::EventSystem, [this] { process(); });
        hooked_ = true;
    }
}

void EventSystem::onDisable() {
    if (hooked_) {
        engine().removeFrameHook(hook_);
        hooked_ = false;
    }
    if (auto* l = engine().service<EnabledEventSystems>())
        std::erase_if(l->list, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

void EventSystem::start() {
    // A selection made before start is kept.
    if (firstSelectedGameObject && !selected_) setSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::setSelectedGameObject(Object* o) {
    // Guards against a select or deselect handler that changes the selection itself, which would
    // nest the two halves below. The inner request is dropped, not queued.
    if (selecting_) {
        Log::error(
            "EventSystem: a selection was asked for while another selection was being made; "
            "ignored");
        return;
    }
    if (selected_.get() == o) return;
    selecting_ = true;
    BaseEventData e{this};
    Object* previous = selected_.get();
    // The old object is told while it is still the selected one, and the new object only once
    // selected_ already names it, so a handler that reads the selection sees itself.
    ExecuteEvents::execute<IDeselectHandler>(previous,
                                             [&](IDeselectHandler& h) { h.onDeselect(e); });
    selected_ = o;
    ExecuteEvents::execute<ISelectHandler>(o, [&](ISelectHandler& h) { h.onSelect(e); });
    selecting_ = false;
}

Object* EventSystem::raycast(Vec2 p) const {
    std::vector<RaycastCandidate> targets = raycastTargets(engine());
    // Targets come in drawing order, so the search from the back meets the topmost first. A target
    // that does not block raycasts lets the hit through to what lies below.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->blocksRaycasts && it->object && it->contains(p)) return it->object.get();
    return nullptr;
}

// Presses enter and releases leave, so a mouse that merely hovers gives false here.
bool EventSystem::isPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::string EventSystem::pathOf(const Object* o) {
    if (!o) return "(none)";
    std::string path = o->name();
    // Parents are put in front on the way up, giving for example "Canvas/Menu/Play".
    for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

Status EventSystem::tapObject(Object* o) {
    if (!o || o->isDestroyed()) return Error{"tap: no such object"};
    const std::string path = pathOf(o);
    if (!o->activeInHierarchy()) return Error{"tap " + path + ": the object is hidden"};
    Vec2 centre = screenRect(o).center();
    // The hit is looked up before the tap is passed on, so the answer describes the stage as the
    // tap found it.
    Object* hit = raycast(centre);
    // The tap goes to the input even when an Error follows, so an Error about the centre does not
    // mean that nothing was tapped.
    Input::install(engine()).tap(centre);
    if (!hit)
        return Error{"tap " + path + ": nothing takes pointer hits at its centre (" +
                     std::to_string(int(centre.x)) + ", " + std::to_string(int(centre.y)) + ")"};
    // A hit on a child counts as a hit on the object, because presses travel up from the hit
    // object to the first parent with a handler.
    if (hit != o && !hit->isChildOf(o))
        return Error{"tap " + path + ": its centre is covered by " + pathOf(hit)};
    return {};
}

PointerEventData& EventSystem::pointer(int id) {
    // The id and owner are set only on creation, and later calls return the same record with its
    // press and drag state intact.
    auto [it, created] = pointers_.try_emplace(id);
    if (created) {
        it->second.pointerId = id;
        it->second.eventSystem = this;
    }
    return it->second;
}

void EventSystem::process() {
    if (current(engine()) != this) return;
    Input* in = Input::of(engine());
    if (!in) return;
    // Comes before the key steps, so a control that a popup has just covered gets no keys in this
    // frame.
    deselectIfCovered();
    bool used = sendUpdateSelected();
    // Touches take precedence: the mouse is not read in a frame that has a touch.
    if (in->touchCount() > 0)
        processTouches(*in);
    else if (in->mousePresent())
        processMouse(*in);
    if (sendNavigationEvents) {
        // An event used by the selected object stops the rest: a used update sends neither move
        // nor submit, and a used move sends no submit.
        if (!used) used = sendMove(*in);
        if (!used) sendSubmitOrCancel(*in);
    }
}

bool EventSystem::sendUpdateSelected() {
    Object* s = selected_.get();
    if (!s) return false;
    BaseEventData e{this};
    ExecuteEvents::execute<IUpdateSelectedHandler>(
        s, [&](IUpdateSelectedHandler& h) { h.onUpdateSelected(e); });
    return e.used;
}

bool EventSystem::sendMove(Input& in) {
    struct Arrow {
        KeyCode key;
        MoveDirection dir;
        Vec2 vector;
    };
    static constexpr Arrow kArrows[] = {
        {KeyCode::LeftArrow, MoveDirection::Left, {-1, 0}},
        {KeyCode::RightArrow, MoveDirection::Right, {1, 0}},
        {KeyCode::UpArrow, MoveDirection::Up, {0, 1}},
        {KeyCode::DownArrow, MoveDirection::Down, {0, -1}},
    };
    const double now = engine().clock().realtimeSinceStartup();
    const Arrow* move = nullptr;
    // When two arrows go down in one frame, the first in the table wins. A new press also replaces
    // the key being repeated and starts its delay again.
    for (const Arrow& a : kArrows)
        if (in.getKeyDown(a.key)) {
            move = &a;
            moveKeyHeld_ = int(a.key);
            nextMoveRepeat_ = now + kRepeatDelay;
            break;
        }
    // Zero means no arrow is repeating. A key pressed at 10.0 seconds moves at once, again from
    // 10.5, and then about every 0.1 seconds until it is let go.
    if (!move && moveKeyHeld_ != 0) {
        if (!in.getKey(moveKeyHeld_)) {
            moveKeyHeld_ = 0;
        } else if (now >= nextMoveRepeat_) {
            // Counted from now and not from the missed time, so a long frame gives one move and
            // not a burst of them.
            nextMoveRepeat_ = now + kRepeatPeriod;
            for (const Arrow& a : kArrows)
                if (int(a.key) == moveKeyHeld_) move = &a;
        }
    }
    if (!move) return false;
    AxisEventData e;
    e.eventSystem = this;
    e.moveDir = move->dir;
    e.moveVector = move->vector;
    ExecuteEvents::execute<IMoveHandler>(selected_.get(), [&](IMoveHandler& h) { h.onMove(e); });
    return e.used;
}

bool EventSystem::sendSubmitOrCancel(Input& in) {
    Object* s = selected_.get();
    if (!s) return false;
    // Submit and cancel share this event, so use by either one is reported.
    BaseEventData e{this};
    if (in.getKeyDown(KeyCode::Return) || in.getKeyDown(KeyCode::KeypadEnter) ||
        in.getKeyDown(KeyCode::Space))
        ExecuteEvents::execute<ISubmitHandler>(s, [&](ISubmitHandler& h) { h.onSubmit(e); });
    if (in.getKeyDown(KeyCode::Escape))
        ExecuteEvents::execute<ICancelHandler>(s, [&](ICancelHandler& h) { h.onCancel(e); });
    return e.used;
}

void EventSystem::processMouse(Input& in) {
    const Vec2 position = in.mousePosition();
    // The three buttons share one position, so a single raycast serves them all.
    Object* hit = raycast(position);
    struct Button {
        int id;
        PointerButton button;
        int index;
    };
    static constexpr Button kButtons[] = {{kMouseLeft, PointerButton::Left, 0},
                                          {kMouseRight, PointerButton::Right, 1},
                                          {kMouseMiddle, PointerButton::Middle, 2}};
    for (const Button& b : kButtons) {
        const bool created = !pointers_.contains(b.id);
        PointerEventData& p = pointer(b.id);
        p.button = b.button;
        // A new record starts at the mouse, or its first delta would be measured from the origin:
        // a mouse at (800, 600) would seem to have jumped that far.
        if (created) p.position = position;
        p.delta = position - p.position;
        p.position = position;
        p.scrollDelta = {};
        p.pointerCurrentRaycast = hit;
        p.used = false;
        processPress(p, in.getMouseButtonDown(b.index), in.getMouseButtonUp(b.index));
        // The mouse enters and leaves as a finger does: only while its button is held, so a
        // pointer hovering over a piano key or a balloon plays and pops nothing.
        if (b.id == kMouseLeft)
            handleEnterAndExit(
                p, in.getMouseButton(b.index) ? p.pointerCurrentRaycast.get() : nullptr);
        processDrag(p);
    }
    Vec2 scroll = in.mouseScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        // Scrolling has no button of its own and travels in the left button's record, whose
        // scrollDelta the loop clears each frame.
        PointerEventData& p = pointer(kMouseLeft);
        p.scrollDelta = scroll;
        ExecuteEvents::executeHierarchy<IScrollHandler>(hit,
                                                        [&](IScrollHandler& h) { h.onScroll(p); });
    }
}

void EventSystem::processTouches(Input& in) {
    for (const Touch& t : in.touches()) {
        // A resting finger that is not tracked has nothing to report, so no record is made for it.
        if (t.phase == TouchPhase::Stationary && !pointers_.contains(t.fingerId)) continue;
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerEventData& p = pointer(t.fingerId);
        p.button = PointerButton::Left;
        // A finger id can begin far from its last place, so the delta starts at zero.
        if (pressed) p.position = t.position;
        p.delta = t.position - p.position;
        p.position = t.position;
        p.pointerCurrentRaycast = raycast(t.position);
        p.used = false;
        processPress(p, pressed, released);
        if (released) {
            // The record goes with the finger, so the next touch with this id starts afresh with a
            // click count of 1. The reference p is dead after this line, hence the continue.
            pointers_.erase(t.fingerId);
            continue;
        }
        // A finger sliding over controls enters and leaves them while it is down.
        handleEnterAndExit(p, p.pointerCurrentRaycast.get());
        processDrag(p);
    }
}

// Both flags can be set in one frame. The press is handled first, so a quick tap still gets its
// down, up and click in that order.
void EventSystem::processPress(PointerEventData& p, bool pressed, bool released) {
    Object* hit = p.pointerCurrentRaycast.get();
    if (pressed) {
        p.eligibleForClick = true;
        // With no movement, the drag step that follows in the same frame does nothing.
        p.delta = {};
        p.dragging = false;
        // Reset for each press, before the potential drag call below, whose handler may turn it
        // off for this press.
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = hit;
        // Must come before the down handlers: a control that selects itself there would otherwise
        // lose the selection at once.
        deselectIfSelectionChanged(hit);
        // A press enters what lies under it before it goes down there, finger or mouse.
        if (p.pointerEnter.get() != hit) handleEnterAndExit(p, hit);

        Object* pressedObject = ExecuteEvents::executeHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.onPointerDown(p); });
        // An object that handles clicks but not presses is still recorded, otherwise the release
        // would find nothing to click.
        if (!pressedObject) pressedObject = ExecuteEvents::eventHandler<IPointerClickHandler>(hit);
        const double now = engine().clock().realtimeSinceStartup();
        // Must run before setPointerPress, which overwrites lastPress. Presses on one object at
        // 1.00 and 1.25 seconds count 1 and 2, and a third at 1.60 is 0.35 later and counts 1
        // again.
        if (pressedObject && pressedObject == p.lastPress.get() &&
            now - p.clickTime < kDoubleClickTime)
            ++p.clickCount;
        else
            p.clickCount = 1;
        p.clickTime = now;
        setPointerPress(p, pressedObject);
        p.rawPointerPress = hit;
        // Looked up apart from the press, so a button inside a draggable area can take the press
        // while the area takes the drag.
        p.pointerDrag = ExecuteEvents::eventHandler<IDragHandler>(hit);
        if (Object* drag = p.pointerDrag.get())
            ExecuteEvents::execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(p); });
    }
    if (released) {
        ExecuteEvents::execute<IPointerUpHandler>(p.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.onPointerUp(p); });
        // A click needs the release over the object that took the press.
        Object* clickHandler =
            ExecuteEvents::eventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.get());
        Object* pressedObject = p.pointerPress.get();
        // Eligibility is lost when a drag belongs to another object than the press. An object that
        // is both pressed and dragged can still be clicked on release.
        if (pressedObject && pressedObject == clickHandler && p.eligibleForClick)
            ExecuteEvents::execute<IPointerClickHandler>(
                pressedObject, [&](IPointerClickHandler& h) { h.onPointerClick(p); });
        // The drag fields stay set until the drop and end drag handlers have run, so both can read
        // them.
        const bool endDrag = p.pointerDrag && p.dragging;
        if (endDrag)
            ExecuteEvents::executeHierarchy<IDropHandler>(p.pointerCurrentRaycast.get(),
                                                          [&](IDropHandler& h) { h.onDrop(p); });
        p.eligibleForClick = false;
        setPointerPress(p, nullptr);
        p.rawPointerPress = nullptr;
        if (endDrag)
            ExecuteEvents::execute<IEndDragHandler>(p.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.onEndDrag(p); });
        p.dragging = false;
        p.pointerDrag = nullptr;
        // A lifted finger or mouse button leaves whatever it was over and enters nothing until
        // it is down again.
        handleEnterAndExit(p, nullptr);
    }
}

void EventSystem::processDrag(PointerEventData& p) {
    if (!p.isPointerMoving() || !p.pointerDrag) return;
    // The distance is taken from the press position and not from the last frame, so slow movement
    // adds up: with a threshold of 10, steps of 4 pixels give 4, 8 and 12, and the drag begins at
    // the third.
    if (!p.dragging &&
        (!p.useDragThreshold || (p.position - p.pressPosition).length() >= pixelDragThreshold)) {
        ExecuteEvents::execute<IBeginDragHandler>(p.pointerDrag.get(),
                                                  [&](IBeginDragHandler& h) { h.onBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging) return;
    // Once dragging, the pressed object no longer gets a click: it is told of the release now.
    if (p.pointerPress.get() != p.pointerDrag.get()) {
        // The press is then cleared, so the real release sends neither a second up nor a click to
        // this object.
        ExecuteEvents::execute<IPointerUpHandler>(p.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.onPointerUp(p); });
        p.eligibleForClick = false;
        setPointerPress(p, nullptr);
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::execute<IDragHandler>(p.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.onDrag(p); });
}

void EventSystem::handleEnterAndExit(PointerEventData& p, Object* newEnter) {
    auto exit = [&](Object* o) {
        ExecuteEvents::execute<IPointerExitHandler>(
            o, [&](IPointerExitHandler& h) { h.onPointerExit(p); });
    };
    if (!newEnter || !p.pointerEnter) {
        // The list is moved out first, so the record is already empty while the exit handlers run.
        // This branch also covers an entered object that no longer exists: its surviving parents
        // are left, then the new chain is entered in full.
        std::vector<Ref<Object>> hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            if (Object* o = h.get()) exit(o);
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;

    // Objects above both the old and the new target stay entered.
    Object* common = nullptr;
    // Finds the nearest shared parent. Moving from Panel/A to Panel/B leaves A and enters B while
    // Panel hears nothing, and moving from Panel to Panel/A only enters A.
    for (Object* a = p.pointerEnter.get(); a && !common; a = a->parent())
        for (Object* b = newEnter; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (Object* o = p.pointerEnter.get(); o && o != common; o = o->parent()) {
        exit(o);
        std::erase_if(p.hovered, [o](const Ref<Object>& r) { return !r || r.get() == o; });
    }
    p.pointerEnter = newEnter;
    // Enters go from the target outwards, so hovered lists the innermost newcomer first.
    for (Object* o = newEnter; o && o != common; o = o->parent()) {
        ExecuteEvents::execute<IPointerEnterHandler>(
            o, [&](IPointerEnterHandler& h) { h.onPointerEnter(p); });
        p.hovered.emplace_back(o);
    }
}

void EventSystem::deselectIfCovered() {
    Object* s = selected_.get();
    // The target list is built only when something is selected, which spares a stage walk in other
    // frames.
    if (s && isCovered(raycastTargets(engine()), s)) setSelectedGameObject(nullptr);
}

void EventSystem::deselectIfSelectionChanged(Object* hit) {
    // Compares the object that would take the selection and not the hit itself, so a press on a
    // child of the selected control keeps it selected. This step only clears and never selects.
    Object* selectHandler = ExecuteEvents::eventHandler<ISelectHandler>(hit);
    if (selectHandler != selected_.get()) setSelectedGameObject(nullptr);
}

}  // namespace engine
