/*
 * Moves the focus among a screen's controls by keyboard. Two lists of entries are built in awake:
 * the defaults supply the first focus, and the explicit list holds the controls that moves may
 * reach. Key presses become a direction, a neighbour is looked up, and CheckForHighLightParent
 * selects it and places the frame. LastSelected carries the focus over a deselection, so that the
 * next first selection returns to it.
 */
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"

namespace {

constexpr const char* kSelectFirstSelectable = "SelectFirstSelectable";
constexpr double kFirstSelectionDelay = 0.6;
constexpr double kHintImageReselectDelay = 0.5;
// A move passes over at most two hidden controls: the third hop is the last.
constexpr int kMaxHops = 3;

// The add-child popup's hint picture behaves apart: a press or a click on it gives the focus
// back to the popup's first control.
bool isAddEditUserHint(engine::Object* selected) {
    // The name alone does not decide: a HintImage on another screen is treated like any other
    // control.
    if (!selected || selected->name() != "HintImage") return false;
    StackManager* stack = StackManager::cached();
    return stack && stack->GetPeekScreenName() == "AddEditUser";
}

bool isShown(const engine::Selectable* s) {
    // The order matters: the control must exist and be alive before its object is asked for.
    return s && s->isAlive() && s->object()->activeInHierarchy();
}

}  // namespace

void ExplicitKeyboardNavigation::awake() {
    bindMethod(kSelectFirstSelectable, [this] { SelectFirstSelectable(); });
    auto entriesOf = [](const std::vector<engine::Ref<engine::Selectable>>& controls,
                        std::vector<Explicit_Selectable>& into) {
        // Empty references are skipped, and each entry pairs a control with its own object.
        // Entries are appended to whatever the list already holds.
        for (const auto& control : controls)
            if (engine::Selectable* s = control.get())
                into.push_back({control, engine::Ref<engine::Object>(s->object()), false});
    };
    entriesOf(explicitSelectables, lstOfExplicitSelectables);
    entriesOf(defaultSelectables, lstOfDefaultSelectables);
}

void ExplicitKeyboardNavigation::start() {
    if (!keyboardfocus::isKeyboardMode()) return;
    if (auto* keyboard = KeyboardNavigationController::cached())
        keyboard->setnavigationEventOnOff(false);
    DeselectSelectable();
    // While the list is not loaded no first selection is scheduled, just as update ignores keys
    // then.
    if (IsListLoaded) invoke(kSelectFirstSelectable, kFirstSelectionDelay);
}

void ExplicitKeyboardNavigation::onDisable() {
    keyboardfocus::resetFrame();
}

bool ExplicitKeyboardNavigation::actsOnTopScreen() const {
    StackManager* stack = StackManager::cached();
    if (!stack) return false;
    const std::string top = stack->GetPeekScreenName();
    // Besides its own screen, the component accepts a top screen named by _Dropdown; either of the
    // two flags accepts any top screen. An absent stack still refuses them all.
    return top == objectName() || top == _Dropdown || isLeanRhymes || isSingingMode;
}

void ExplicitKeyboardNavigation::update() {
    if (!keyboardfocus::isKeyboardMode() || !IsListLoaded) return;
    const engine::Input* in = engine::Input::of(engine());
    if (!in || !in->anyKeyDown() || !actsOnTopScreen()) return;

    if (keyboardfocus::mouseButtonDown(*in)) {
        // A click on the hint drops the focus and brings it back 0.5 s later. Any other click
        // resets the frame but leaves the selection, so the arrows continue from there.
        if (isAddEditUserHint(keyboardfocus::selectedObject(engine()))) {
            DeselectSelectable();
            invoke(kSelectFirstSelectable, kHintImageReselectDelay);
        } else {
            keyboardfocus::resetFrame();
        }
    }

    using engine::KeyCode;
    const bool tab = in->getKeyDown(KeyCode::Tab);
    // Shift with Tab has to be tested before plain Tab, which would otherwise move right. The
    // chain makes at most one move per frame, left winning over right, up and down.
    if (in->getKeyDown(KeyCode::LeftArrow) || (tab && in->getKey(KeyCode::LeftShift)))
        HandleHotKeySelect(DIRECTION::left);
    else if (in->getKeyDown(KeyCode::RightArrow) || tab)
        HandleHotKeySelect(DIRECTION::right);
    else if (in->getKeyDown(KeyCode::UpArrow))
        HandleHotKeySelect(DIRECTION::up);
    else if (in->getKeyDown(KeyCode::DownArrow))
        HandleHotKeySelect(DIRECTION::down);

    // This comes after the move, so InvokeMethod reads the selection as the move left it when both
    // keys go down in one frame.
    if (keyboardfocus::plainSubmitDown(*in) ||
        in->getKeyDown(KeyboardNavigationController::ChromReturn))
        InvokeMethod();

    if (in->getKeyDown(KeyCode::Escape)) DeselectSelectable();
}

// ---- focus ----

void ExplicitKeyboardNavigation::SelectFirstSelectable() {
    // The control focused last has priority while it is still shown; the defaults are tried in
    // list order only after that.
    if (engine::Selectable* last = LastSelected.get(); isShown(last)) {
        CheckForHighLightParent(last, lstOfExplicitSelectables, false);
        return;
    }
    for (const Explicit_Selectable& entry : lstOfDefaultSelectables) {
        engine::Selectable* control = entry.selectableObject.get();
        if (!isShown(control)) continue;
        // The true keeps a default choice out of LastSelected, which records explicit choices.
        CheckForHighLightParent(control, lstOfDefaultSelectables, true);
        return;
    }
}

void ExplicitKeyboardNavigation::DeselectSelectable() {
    // LastSelected is left untouched here, which is what lets SelectFirstSelectable restore the
    // focus later.
    if (keyboardfocus::selectedObject(engine())) keyboardfocus::select(engine(), nullptr);
    keyboardfocus::resetFrame();
}

void ExplicitKeyboardNavigation::SelectRhymesPlayButton() {
    for (const Explicit_Selectable& entry : lstOfDefaultSelectables) {
        engine::Selectable* control = entry.selectableObject.get();
        if (!isShown(control)) continue;
        const std::string& name = control->objectName();
        if (name == "PlayBtn" || name == "PauseBtn") {
            // Storing the button as the last control makes the call below prefer it. If no shown
            // default has either name, the usual choice applies.
            LastSelected = entry.selectableObject;
            break;
        }
    }
    SelectFirstSelectable();
}

void ExplicitKeyboardNavigation::CheckForHighLightParent(
    engine::Selectable* NextToNextSelectable, const std::vector<Explicit_Selectable>& lstOfExplicit,
    bool iscallFromDefault) {
    if (!NextToNextSelectable) return;
    auto entry = std::find_if(lstOfExplicit.begin(), lstOfExplicit.end(),
                              [NextToNextSelectable](const Explicit_Selectable& e) {
                                  return e.selectableObject.get() == NextToNextSelectable;
                              });
    // A control outside the given list gets neither focus nor frame, and LastSelected keeps its
    // value.
    if (entry == lstOfExplicit.end()) return;
    // The entry is copied first: selecting may make a screen rebuild its lists.
    const Explicit_Selectable chosen = *entry;
    keyboardfocus::select(engine(), NextToNextSelectable->object());
    if (!iscallFromDefault) LastSelected = chosen.selectableObject;
    keyboardfocus::placeFrame(chosen.HighLightParent.get());
}

// ---- moves ----

void ExplicitKeyboardNavigation::HandleHotKeySelect(DIRECTION _keyPressed) {
    engine::Object* selected = keyboardfocus::selectedObject(engine());
    engine::Selectable* current = selected ? selected->getComponent<engine::Selectable>() : nullptr;
    // With nothing focused, or an object that is no selectable, the key press only brings the
    // focus back and does not move it.
    if (!current) {
        SelectFirstSelectable();
        return;
    }
    // No neighbour means no change: the focus stays where it is at the edge of the layout.
    if (engine::Selectable* next = checkForNextSelectable(_keyPressed, current))
        CheckForHighLightParent(next, lstOfExplicitSelectables, false);
}

// Follows neighbours in one direction until one is shown. From A with B and C hidden and D shown,
// the hops reach B, C, then D; were D hidden too, the result would be null. Each hop starts from
// the control just reached, so hidden controls need neighbours of their own for the search to
// continue.
engine::Selectable* ExplicitKeyboardNavigation::checkForNextSelectable(
    DIRECTION _keyPressed, engine::Selectable* currentSelection) {
    engine::Selectable* next = currentSelection;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        next = FindNextSelectable(next, _keyPressed);
        if (!next) return nullptr;
        if (next->object()->activeInHierarchy()) return next;
    }
    return nullptr;
}

engine::Selectable* ExplicitKeyboardNavigation::FindNextSelectable(
    engine::Selectable* currentObject, DIRECTION _keyPressed) {
    if (!currentObject) return nullptr;
    switch (_keyPressed) {
        case DIRECTION::left:
            return currentObject->findSelectableOnLeft();
        case DIRECTION::right:
            return currentObject->findSelectableOnRight();
        case DIRECTION::up:
            return currentObject->findSelectableOnUp();
        case DIRECTION::down:
            return currentObject->findSelectableOnDown();
    }
    return nullptr;
}

// ---- submit ----

void ExplicitKeyboardNavigation::InvokeMethod() {
    // Held as a reference across the submit, because a button's handler may destroy the object;
    // isAddEditUserHint answers false for null.
    engine::Ref<engine::Object> selected(keyboardfocus::selectedObject(engine()));
    if (!selected) return;
    // Anything but a submitted button ends here, so only a button press can lead to the hint's
    // refocusing.
    if (keyboardfocus::submit(engine(), selected.get()) != keyboardfocus::Submitted::Button) return;
    // Unlike a mouse click on the hint, which waits 0.5 s, a key press gives the focus back within
    // this call.
    if (isAddEditUserHint(selected.get())) {
        keyboardfocus::resetFrame();
        DeselectSelectable();
        SelectFirstSelectable();
    }
}
