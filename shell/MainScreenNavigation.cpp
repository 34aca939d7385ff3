/*
 * Turns key presses into focus moves on the menu and keeps three things in step: the event
 * system's selection, lastSelected and the highlight frame. awake() resolves the path strings into
 * two lists of controls; update() polls the keys and hands them to HandleHotKeySelect() or
 * InvokeMethod(). Moves end in CheckForHighLightParent(), which accepts a control only if the list
 * passed to it holds one. The child chooser adds its open rows to lstOfExplicitSelectables and
 * takes them out again through onDropDownClosed(). Without keyboard navigation, update() does
 * nothing and no frame is placed.
 */
#include "shell/MainScreenNavigation.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/MainScreenUserPopup.h"

namespace {
// Bound to the method in awake() and passed to invoke() in start(); both must use the same string
// for the delayed call to arrive.
constexpr const char* kSelectFirst = "MainMenuSelectFirstSelectable";
constexpr const char* kChooserButton = "UserNameLogo";
constexpr const char* kSettingsButton = "btnSettings";

engine::MoveDirection toMove(MainScreenNavigation::Direction d) {
    switch (d) {
        case MainScreenNavigation::Direction::left:
            return engine::MoveDirection::Left;
        case MainScreenNavigation::Direction::right:
            return engine::MoveDirection::Right;
        case MainScreenNavigation::Direction::up:
            return engine::MoveDirection::Up;
        case MainScreenNavigation::Direction::down:
            return engine::MoveDirection::Down;
    }
    return engine::MoveDirection::None;
}

engine::Selectable* neighbour(const engine::Selectable& s, engine::MoveDirection d) {
    switch (d) {
        case engine::MoveDirection::Left:
            return s.findSelectableOnLeft();
        case engine::MoveDirection::Right:
            return s.findSelectableOnRight();
        case engine::MoveDirection::Up:
            return s.findSelectableOnUp();
        case engine::MoveDirection::Down:
            return s.findSelectableOnDown();
        default:
            return nullptr;
    }
}

}  // namespace

void MainScreenNavigation::awake() {
    // The first instance keeps the slot; a later one does not replace it.
    if (!Instance->get()) Instance = engine::Ref<MainScreenNavigation>(this);
    bindMethod(kSelectFirst, [this] { MainMenuSelectFirstSelectable(); });
    resolvePaths();
    // The hook captures nothing and looks Instance up when called, so a call made after the menu
    // is destroyed finds an empty reference and does nothing.
    ScreenStackHooks::of(engine()).mainMenuSelectFirstSelectable = [] {
        if (MainScreenNavigation* nav = Instance->get()) nav->MainMenuSelectFirstSelectable();
    };
}

void MainScreenNavigation::resolvePaths() {
    auto resolve = [this](const std::string& paths, std::vector<Explicit_Selectable>& out) {
        for (const std::string& item : engine::parse::splitList(paths, ';')) {
            // For "btn-MoreApps>Badge" the arrow is at 12: the control path is the first 12
            // characters and the carrier path starts at 13. Without '>' the position is npos, and
            // substr(0, npos) yields the whole item.
            const auto arrow = item.find('>');
            const std::string controlPath = item.substr(0, arrow);
            engine::Object* control = object()->find(controlPath);
            auto* selectable = control ? control->getComponent<engine::Selectable>() : nullptr;
            if (!selectable) {
                // A bad path costs only its own entry; the items after it are still resolved.
                engine::Log::error("MainScreenNavigation: no control at '" + controlPath + "'");
                continue;
            }
            engine::Object* carrier =
                arrow == std::string::npos ? control : object()->find(item.substr(arrow + 1));
            // A carrier path that finds nothing falls back to the control, so the entry still has
            // a place for the frame.
            out.push_back({engine::Ref<engine::Selectable>(selectable),
                           engine::Ref<engine::Object>(carrier ? carrier : control), false});
        }
    };
    resolve(explicitSelectablePaths, lstOfExplicitSelectables);
    resolve(defaultSelectablePaths, lstOfDefaultSelectables);
}

void MainScreenNavigation::start() {
    if (!isKeyBoardNavigation()) return;
    // Only this component moves the focus on the menu.
    if (engine::EventSystem* es = engine::EventSystem::current(engine()))
        es->sendNavigationEvents = false;
    DeselectSelectable();
    // Only a stage with isListLoaded set gets a first focus by itself; otherwise the first arrow
    // key brings it through HandleHotKeySelect().
    if (isListLoaded) invoke(kSelectFirst, 0.6);
}

void MainScreenNavigation::onDisable() {
    hideFrame();
}

void MainScreenNavigation::onDestroy() {
    // A second copy being destroyed must not empty the slot of the one that holds it.
    if (Instance->get() == this) Instance = engine::Ref<MainScreenNavigation>();
}

bool MainScreenNavigation::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    // An unset hook counts as a device without keyboard navigation.
    return keyboard && keyboard();
}

bool MainScreenNavigation::isOwnScreenOnTop() {
    StackManager* stack = StackManager::cached();
    if (!stack) return false;
    const std::string top = stack->GetPeekScreenName();
    // The chooser's open list may be the top name; accepting it keeps the keys working on its
    // rows.
    return top == object()->name() || top == _Dropdown;
}

bool MainScreenNavigation::isUsable(const engine::Selectable* control) {
    return control && !control->isDestroyed() && control->object() &&
           control->object()->activeInHierarchy();
}

void MainScreenNavigation::placeFrame(engine::Object* carrier) {
    // Callers may select a control without keyboard navigation; this check then keeps the frame
    // away.
    if (!isKeyBoardNavigation() || !carrier) return;
    KeyboardNavigationController::Instance()->SetHighlightImageForSelectedUI(carrier);
}

void MainScreenNavigation::hideFrame() {
    if (auto& reset = ScreenStackHooks::of(engine()).resetHighlightImageProperties) reset();
}

engine::Selectable* MainScreenNavigation::entryNamed(const std::string& name) const {
    for (const Explicit_Selectable& e : lstOfExplicitSelectables)
        if (engine::Selectable* s = e.selectableObject.get(); s && s->objectName() == name)
            return s;
    return nullptr;
}

// ---- focus ----

void MainScreenNavigation::MainMenuSelectFirstSelectable() {
    // A remembered control that is gone or hidden counts as none.
    if (isUsable(lastSelected.get())) {
        // Remembered controls were reached through lstOfExplicitSelectables, so that is the list
        // to search here.
        CheckForHighLightParent(lastSelected.get(), lstOfExplicitSelectables, false);
        return;
    }
    lastSelected = engine::Ref<engine::Selectable>();
    if (!isKeyBoardNavigation()) return;
    for (const Explicit_Selectable& e : lstOfDefaultSelectables) {
        engine::Selectable* s = e.selectableObject.get();
        if (!isUsable(s)) continue;
        // Passing true keeps the default out of lastSelected: the next call with nothing
        // remembered walks the defaults again and takes the first one shown at that time.
        CheckForHighLightParent(s, lstOfDefaultSelectables, true);
        return;
    }
}

void MainScreenNavigation::DeselectSelectable() {
    engine::EventSystem* es = engine::EventSystem::current(engine());
    // lastSelected is kept on purpose of the next arrow key: it returns to that control instead of
    // to a default.
    if (es && es->currentSelectedGameObject()) es->setSelectedGameObject(nullptr);
    hideFrame();
}

void MainScreenNavigation::CheckForHighLightParent(engine::Selectable* control,
                                                   const std::vector<Explicit_Selectable>& list,
                                                   bool iscallFromDefault) {
    if (!control) return;
    auto entry = std::find_if(list.begin(), list.end(), [control](const Explicit_Selectable& e) {
        return e.selectableObject.get() == control;
    });
    // For a control the list does not hold, nothing changes: neither the selection, nor
    // lastSelected, nor the frame.
    if (entry == list.end()) return;
    // Read before select(): selecting can run the chooser's select handler, which may close its
    // list and so erase entries from the very vector `entry` points into. Do not use `entry` after
    // the selection.
    engine::Object* carrier = entry->HighLightParent.get();
    control->select();
    if (!iscallFromDefault) lastSelected = engine::Ref<engine::Selectable>(control);
    placeFrame(carrier ? carrier : control->object());
}

void MainScreenNavigation::HandleHotKeySelect(Direction direction) {
    engine::EventSystem* es = engine::EventSystem::current(engine());
    engine::Object* selected = es ? es->currentSelectedGameObject() : nullptr;
    engine::Selectable* current = selected ? selected->getComponent<engine::Selectable>() : nullptr;
    // With nothing focused, the key only brings the focus back; moving on takes another press.
    if (!current) {
        MainMenuSelectFirstSelectable();
        return;
    }
    const engine::MoveDirection move = toMove(direction);
    engine::Selectable* next = neighbour(*current, move);
    if (!next) {
        // The chooser button leads to the settings button whichever way has no neighbour.
        if (current->objectName() != kChooserButton) return;
        // The settings button may itself be hidden; the loop below then goes on from it in the
        // same direction.
        next = entryNamed(kSettingsButton);
        if (!next) return;
    }
    // Walks past hidden controls. With kFurtherSteps at 6, steps 0 to 5 each move one neighbour
    // on; if the first neighbour and the six after it are all hidden, step 6 gives up and the
    // focus stays. The limit also ends a ring of hidden controls that point at each other.
    for (int step = 0; next && !next->object()->activeInHierarchy(); ++step) {
        if (step == kFurtherSteps) return;
        next = neighbour(*next, move);
    }
    if (!next) return;
    // The shown neighbour must also be an entry of this list, or the focus stays where it was.
    CheckForHighLightParent(next, lstOfExplicitSelectables, false);
}

void MainScreenNavigation::InvokeMethod() {
    engine::EventSystem* es = engine::EventSystem::current(engine());
    engine::Object* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    auto submit = [es](engine::Object* o) {
        engine::BaseEventData e{es};
        engine::ExecuteEvents::execute<engine::ISubmitHandler>(
            o, [&](engine::ISubmitHandler& h) { h.onSubmit(e); });
    };
    if (selected->getComponent<engine::Dropdown>()) {
        MainScreenUserPopup* chooser = nullptr;
        // Only the chooser's drop-down has the extra opening and closing steps; another drop-down
        // just gets the submit.
        if (selected->name() == kChooserButton)
            if (engine::Object* parent = selected->parent())
                chooser = parent->getComponent<MainScreenUserPopup>();
        // Read before the submit, which may itself show or hide the backdrop; OnKeyboardSubmit()
        // needs the earlier state to tell an opening press from a closing one.
        const bool wasOpen = chooser && chooser->isBackdropShown();
        // One press opens the chooser once, or closes it: the drop-down's submit opens the
        // list, its Enter component shows the backdrop (or closes both), and the chooser
        // finishes what that press did.
        submit(selected);
        if (chooser) chooser->OnKeyboardSubmit(wasOpen);
        return;
    }
    if (selected->getComponent<engine::Button>() || selected->getComponent<engine::Toggle>() ||
        selected->getComponent<engine::InputField>())
        submit(selected);
}

// ---- the chooser's list ----

void MainScreenNavigation::AddDropDownChildIntoSelectable(
    const std::vector<engine::Object*>& dropdownContent, engine::Object* scrollContent,
    engine::Object* scrollBar) {
    // A list opened again brings new items: the old entries go first.
    ClearDropDownChild();
    auto* scroll = scrollBar ? scrollBar->getComponent<engine::ScrollRect>() : nullptr;
    // The total counts the passed items, while Row_ID starts at 1 and advances only when a row
    // gets its SelectScrollObject here. Three fresh selectable items get rows 1, 2 and 3 of 3.
    const float rows = static_cast<float>(dropdownContent.size());
    float row = 0;
    for (engine::Object* item : dropdownContent) {
        auto* selectable = item ? item->getComponent<engine::Selectable>() : nullptr;
        if (!selectable) continue;
        lstOfExplicitSelectables.push_back(
            {engine::Ref<engine::Selectable>(selectable), engine::Ref<engine::Object>(item), true});
        // The list scrolls to the focused row.
        if (item->getComponent<SelectScrollObject>()) continue;
        auto* follow = item->addComponent<SelectScrollObject>();
        follow->ScrollContent = engine::Ref<engine::Object>(scrollContent);
        follow->itemScrollbar = engine::Ref<engine::ScrollRect>(scroll);
        follow->Row_ID = ++row;
        follow->TotalNoOFRow = rows;
    }
    // The open list takes the focus on its current item.
    engine::EventSystem* es = engine::EventSystem::current(engine());
    engine::Object* selected = es ? es->currentSelectedGameObject() : nullptr;
    // Goes through the common path so that the row is remembered and framed; a selection that is
    // not among the entries changes nothing.
    if (auto* s = selected ? selected->getComponent<engine::Selectable>() : nullptr)
        CheckForHighLightParent(s, lstOfExplicitSelectables, false);
}

void MainScreenNavigation::ClearDropDownChild() {
    std::erase_if(lstOfExplicitSelectables, [this](const Explicit_Selectable& e) {
        if (!e.IsDropDownChild) return false;
        // A remembered row goes away with the list. Forgetting it sends the next
        // MainMenuSelectFirstSelectable() to the defaults instead of to a closed row.
        if (lastSelected.get() == e.selectableObject.get())
            lastSelected = engine::Ref<engine::Selectable>();
        return true;
    });
}

void MainScreenNavigation::onDropDownClosed() {
    // Must be read before the entries are cleared. The chooser reports a close whenever its
    // backdrop is hidden, also when no rows were registered; the focus must not jump to the
    // chooser button then.
    const bool hadItems =
        std::any_of(lstOfExplicitSelectables.begin(), lstOfExplicitSelectables.end(),
                    [](const Explicit_Selectable& e) { return e.IsDropDownChild; });
    ClearDropDownChild();
    if (!hadItems || !isKeyBoardNavigation()) return;
    if (engine::Selectable* chooser = entryNamed(kChooserButton); isUsable(chooser))
        CheckForHighLightParent(chooser, lstOfExplicitSelectables, false);
}

// ---- keys ----

// The event system drops a selection that something covers (the closing book when the menu
// comes back, so that no key reaches a control under it); the frame is left on the control.
// Once nothing covers that control any more it is selected again, so the first arrow moves on
// from it instead of only finding it. Escape and the mouse take the frame away: nothing returns.
void MainScreenNavigation::restoreCoveredFocus() {
    engine::EventSystem* es = engine::EventSystem::current(engine());
    // An existing selection wins; this step only fills an empty one.
    if (!es || es->currentSelectedGameObject()) return;
    KeyboardNavigationController* keyboard = KeyboardNavigationController::cached();
    engine::Object* frame = keyboard ? keyboard->HighlightImage.get() : nullptr;
    // The frame is a child of the carrier it marks, so its parent tells which control had the
    // focus.
    if (!frame || !frame->activeSelf() || !frame->parent()) return;
    for (const Explicit_Selectable& e : lstOfExplicitSelectables) {
        engine::Selectable* control = e.selectableObject.get();
        if (!isUsable(control)) continue;
        engine::Object* carrier = e.HighLightParent ? e.HighLightParent.get() : control->object();
        if (carrier != frame->parent()) continue;
        // The hit at the control's centre decides: the control itself or one of its children, such
        // as a label, means uncovered; anything else means something still lies over it.
        engine::Object* hit = es->raycast(engine::screenRect(control->object()).center());
        // The frame is already in place, so a plain select() is enough.
        if (hit && (hit == control->object() || hit->isChildOf(control->object())))
            control->select();
        // Stops at the entry that carries the frame even while it is covered; the next update()
        // tries again.
        return;
    }
}

void MainScreenNavigation::update() {
    if (!isKeyBoardNavigation() || !isOwnScreenOnTop()) return;
    // Runs ahead of the key handling, so an arrow pressed in this same update already starts from
    // the restored control.
    restoreCoveredFocus();
    engine::Input* in = engine::Input::of(engine());
    if (!in || !(in->anyKey() || in->getMouseButton(0) || in->getMouseButton(1))) return;
    if (in->getMouseButtonDown(0) || in->getMouseButtonDown(1)) hideFrame();
    using K = engine::KeyCode;
    const bool tab = in->getKeyDown(K::Tab);
    // The branches exclude each other, so one update makes at most one move. Tab with the left
    // Shift held must be tested before plain Tab: it matches here and goes left, while Tab alone
    // falls through to the next branch and goes right.
    if (in->getKeyDown(K::LeftArrow) || (tab && in->getKey(K::LeftShift)))
        HandleHotKeySelect(Direction::left);
    else if (in->getKeyDown(K::RightArrow) || tab)
        HandleHotKeySelect(Direction::right);
    else if (in->getKeyDown(K::UpArrow))
        HandleHotKeySelect(Direction::up);
    else if (in->getKeyDown(K::DownArrow))
        HandleHotKeySelect(Direction::down);
    // Separate from the chain above: a confirm key that arrives together with an arrow presses the
    // control the focus has just moved to.
    if (in->getKeyDown(K::KeypadEnter) || in->getKeyDown(K::Return) || in->getKeyDown(K::Space) ||
        in->getKeyDown(KeyboardNavigationController::ChromReturn))
        InvokeMethod();
    if (in->getKeyDown(K::Escape)) DeselectSelectable();
}
