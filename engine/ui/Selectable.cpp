/*
 * Keeps one list per engine of the shown controls, turns pointer, selection and interactable state
 * into a tint, and finds the neighbour an arrow key leads to. Event handlers only set flags and
 * then call applyState, which derives the state afresh and writes it to the target graphic.
 * Enabling and disabling maintain the list, which the automatic neighbour search reads through
 * allSelectablesCopy. Selection itself belongs to the event system; the flag here mirrors it.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// The shown selectables of an engine, in the order they were shown.
struct ShownSelectables {
    std::vector<Ref<Selectable>> list;
};

// The list is an engine service created on first use, so separate engines never share controls.
ShownSelectables& shownList(Engine& engine) {
    if (auto* l = engine.service<ShownSelectables>()) return *l;
    return *engine.services().set(std::make_shared<ShownSelectables>());
}

// Alpha is scaled along with the colour, and nothing is clamped: 0.8 with a multiplier of 2 gives
// 1.6.
Color times(Color c, float m) {
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

}  // namespace

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = object()->getComponent<Graphic>();
}

void Selectable::onEnable() {
    auto& l = shownList(engine());
    // Dead entries and an earlier entry for this control go first, so it is listed once and
    // showing it again moves it to the end.
    std::erase_if(l.list, [this](const Ref<Selectable>& r) { return !r || r.get() == this; });
    l.list.emplace_back(this);
    // onDisable cleared the flag, so it is read back from the event system in case this object is
    // the selected one.
    if (EventSystem* es = EventSystem::current(engine()))
        hasSelection_ = es->currentSelectedGameObject() == object();
    applyState();
}

void Selectable::onDisable() {
    // Looks the service up directly instead of through shownList, so disabling never creates a
    // list.
    if (auto* l = engine().service<ShownSelectables>())
        std::erase_if(l->list, [this](const Ref<Selectable>& r) { return !r || r.get() == this; });
    // A hidden control may get no pointer exit or release, so the flags and any running flash are
    // dropped here; otherwise it could come back looking pressed.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    pressedLookUntil_ = -1;
    applyState();
}

// Some changes arrive without an event, such as a flash running out, a canvas group changing or
// new colours, so the tint is recomputed on each update.
void Selectable::update() {
    applyState();
}

std::vector<Selectable*> Selectable::allSelectablesCopy() {
    if (!hasCurrentEngine()) return {};
    return allSelectablesCopy(currentEngine());
}

std::vector<Selectable*> Selectable::allSelectablesCopy(const Engine& engine) {
    std::vector<Selectable*> out;
    if (auto* l = engine.service<ShownSelectables>())
        for (auto& r : l->list)
            if (Selectable* s = r.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Without an object there is no engine to ask and no graphic to tint, so only the flag
    // changes.
    if (!on && object())
        if (EventSystem* es = EventSystem::current(engine());
            es && es->currentSelectedGameObject() == object())
            es->setSelectedGameObject(nullptr);
    if (object()) applyState();
}

bool Selectable::isInteractable() const {
    return interactable_ && object() && CanvasGroup::stateOf(object()).interactable;
}

void Selectable::select() {
    EventSystem* es = EventSystem::current(engine());
    // A call made while the event system is already changing the selection is dropped.
    if (es && !es->alreadySelecting()) es->setSelectedGameObject(object());
}

// The order sets the precedence: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one shows Disabled even while held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ || engine().clock().realtimeSinceStartup() < pressedLookUntil_)
        return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    if (transition != Transition::ColorTint) return Color::white();
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            return times(colors.normalColor, colors.colorMultiplier);
        case SelectionState::Highlighted:
            return times(colors.highlightedColor, colors.colorMultiplier);
        case SelectionState::Pressed:
            return times(colors.pressedColor, colors.colorMultiplier);
        case SelectionState::Selected:
            return times(colors.selectedColor, colors.colorMultiplier);
        case SelectionState::Disabled:
            return times(colors.disabledColor, colors.colorMultiplier);
    }
    return Color::white();
}

Graphic* Selectable::graphicForState() const {
    return targetGraphic.get();
}

void Selectable::applyState() {
    // The state goes on the graphic's tint; its own colour stays the template's or the app's.
    if (Graphic* g = graphicForState()) g->tint = currentTint();
}

void Selectable::flashPressed() {
    // With the default fadeDuration of 0.1, a flash at 5.0 seconds shows Pressed until 5.1. It
    // uses real time, and update then restores the look.
    pressedLookUntil_ = engine().clock().realtimeSinceStartup() + colors.fadeDuration;
    applyState();
}

Selectable* Selectable::findSelectable(MoveDirection dir) const {
    Vec2 d;
    switch (dir) {
        case MoveDirection::Left:
            d = {-1, 0};
            break;
        case MoveDirection::Right:
            d = {1, 0};
            break;
        case MoveDirection::Up:
            d = {0, 1};
            break;
        case MoveDirection::Down:
            d = {0, -1};
            break;
        case MoveDirection::None:
            return nullptr;
    }
    // The nearest selectable in that direction, from the edge of this one's rect: the score
    // favours what lies straight ahead over what is close but off to the side. Only controls a
    // tap could reach are candidates: one under a popup's layer or another screen drawn above
    // it belongs to a screen that does not take input now, and the arrows never go there.
    Rect mine = screenRect(object());
    // The middle of the edge facing the direction: for a rect 100 wide centred at (200, 50), Right
    // starts from (250, 50).
    Vec2 from = mine.center() + Vec2{d.x * mine.width / 2, d.y * mine.height / 2};
    // Gathered once, before the loop, and reused for every candidate.
    const std::vector<RaycastCandidate> targets = raycastTargets(engine());
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : allSelectablesCopy(engine())) {
        if (s == this || !s->isInteractable() || s->navigation.mode == Navigation::Mode::None)
            continue;
        Vec2 to = screenRect(s->object()).center() - from;
        float dot = d.x * to.x + d.y * to.y;
        // Skips what lies behind or exactly sideways. A positive dot also means the distance is
        // not zero, so the division below is defined.
        if (dot <= 0 || isCovered(targets, s->object())) continue;
        // Distance ahead over squared distance. Going right, a target at (100, 0) scores 100 /
        // 10000 = 0.01 and beats a closer one at (40, 60), which scores 40 / 5200, about 0.0077.
        float score = dot / (to.x * to.x + to.y * to.y);
        // The strict comparison lets the control shown earlier win a tie.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

namespace {
// An Explicit neighbour is returned as named, with no check that it is interactable or uncovered;
// only Automatic applies the filters of findSelectable.
Selectable* pick(const Selectable& s, const Ref<Selectable>& explicitTarget, MoveDirection dir) {
    switch (s.navigation.mode) {
        case Navigation::Mode::None:
            return nullptr;
        case Navigation::Mode::Explicit:
            return explicitTarget.get();
        case Navigation::Mode::Automatic:
            return s.findSelectable(dir);
    }
    return nullptr;
}
}  // namespace

Selectable* Selectable::findSelectableOnLeft() const {
    return pick(*this, navigation.selectOnLeft, MoveDirection::Left);
}
Selectable* Selectable::findSelectableOnRight() const {
    return pick(*this, navigation.selectOnRight, MoveDirection::Right);
}
Selectable* Selectable::findSelectableOnUp() const {
    return pick(*this, navigation.selectOnUp, MoveDirection::Up);
}
Selectable* Selectable::findSelectableOnDown() const {
    return pick(*this, navigation.selectOnDown, MoveDirection::Down);
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (isInteractable() && navigation.mode != Navigation::Mode::None && e.eventSystem)
        e.eventSystem->setSelectedGameObject(object());
    // Set even when the control is not interactable; the Disabled state outranks it, so the press
    // does not show.
    pointerDown_ = true;
    applyState();
}

void Selectable::onPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    applyState();
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState();
}

void Selectable::onSelect(BaseEventData&) {
    hasSelection_ = true;
    applyState();
}

void Selectable::onDeselect(BaseEventData&) {
    hasSelection_ = false;
    applyState();
}

// Resolves the neighbour by direction and hands the selection to the event system; when there is
// no neighbour, the selection stays where it is.
void Selectable::onMove(AxisEventData& e) {
    Selectable* next = nullptr;
    switch (e.moveDir) {
        case MoveDirection::Left:
            next = findSelectableOnLeft();
            break;
        case MoveDirection::Right:
            next = findSelectableOnRight();
            break;
        case MoveDirection::Up:
            next = findSelectableOnUp();
            break;
        case MoveDirection::Down:
            next = findSelectableOnDown();
            break;
        case MoveDirection::None:
            break;
    }
    // A neighbour that is hidden or destroyed is not moved to.
    if (next && next->isAlive() && next->isActiveAndEnabled() && e.eventSystem)
        e.eventSystem->setSelectedGameObject(next->object());
}

}  // namespace engine
