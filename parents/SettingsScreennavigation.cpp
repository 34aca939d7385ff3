/*
 * Builds a list of the panel's controls, puts the keyboard focus on one of them and keeps the
 * highlight frame on whatever the arrows reach. Two timers drive the start: fillData collects the
 * controls, then SelectFirstSelectable picks one from them. From then on update reads the input
 * each frame and records the place in PreviousSelectableIndex and lastReached_, which
 * SelectFirstSelectable uses to bring back a lost focus. Nearly all of it rests on keyboard(), and
 * the key handling also needs the panel to be the top screen of the stack. When the component is
 * disabled, the focus goes back to the main menu.
 */
#include "parents/SettingsScreennavigation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "shell/MainScreenNavigation.h"

namespace {
// The main menu's controls behind the panel.
constexpr std::array<std::string_view, 9> kMenuControls = {
    "PictureMode", "PianoMode",    "BubblePopMode", "FireWorkMode", "PhoneMode",
    "btnSettings", "btn-MoreApps", "btn-WhyFree",   "UserNameLogo"};
}  // namespace

bool SettingsScreennavigation::keyboard() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

// The timers are started and cancelled by these strings, so the names here must match those in
// schedule and onApplicationPause.
void SettingsScreennavigation::awake() {
    bindMethod("fillData", [this] { fillData(); });
    bindMethod("SelectFirstSelectable", [this] { SelectFirstSelectable(); });
    if (!settingsscreenContent.get())
        settingsscreenContent = engine::Ref<engine::Object>(object()->find("MainSelectionPanel"));
}

// The list must exist before a control is picked from it: it is filled at 0.8 s and used at 1.2 s,
// and with an empty list the selection does nothing.
void SettingsScreennavigation::schedule() {
    invoke("fillData", kFillDelay);
    invoke("SelectFirstSelectable", kSelectDelay);
}

void SettingsScreennavigation::start() {
    if (keyboard()) schedule();
}

// Rebuilds the list from nothing, so it can run again after a resume. The menu names are left out
// even for objects under the panel.
void SettingsScreennavigation::fillData() {
    if (!keyboard()) return;
    selectables.clear();
    for (engine::Selectable* s : engine::Selectable::allSelectablesCopy(engine())) {
        engine::Object* o = s->object();
        if (!o->isChildOf(object())) continue;
        if (std::find(kMenuControls.begin(), kMenuControls.end(), o->name()) != kMenuControls.end())
            continue;
        // indexOf compares name and parent, so of two siblings with the same name only the first
        // is listed.
        if (indexOf(o) >= 0) continue;
        selectables.emplace_back(s);
    }
}

// Matches by name and parent rather than by pointer. It gives -1 for a null or unlisted control,
// and SelectFirstSelectable treats that value as "the last place was outside the list".
int SettingsScreennavigation::indexOf(const engine::Object* control) const {
    for (std::size_t i = 0; i < selectables.size(); ++i) {
        engine::Selectable* s = selectables[i].get();
        if (s && control && s->object()->name() == control->name() &&
            s->object()->parent() == control->parent())
            return static_cast<int>(i);
    }
    return -1;
}

bool SettingsScreennavigation::shown(const engine::Selectable* s) {
    return s && !s->isDestroyed() && s->object() && s->object()->activeInHierarchy();
}

// Tries three places in turn: the last control reached if it is unlisted and still shown, then the
// remembered index, then the first listed control that is shown.
void SettingsScreennavigation::SelectFirstSelectable() {
    if (!keyboard() || selectables.empty()) return;
    if (PreviousSelectableIndex < 0 && shown(lastReached_.get())) {
        engine::Selectable* s = lastReached_.get();
        s->select();
        KeyboardNavigationController::Instance()->SetHighlightImageForSelectedUI(s->object());
        return;
    }
    // An index that fits no entry starts again at the top: with 5 controls, both -1 and 5 become
    // 0.
    if (PreviousSelectableIndex < 0 ||
        PreviousSelectableIndex >= static_cast<int>(selectables.size()))
        PreviousSelectableIndex = 0;
    engine::Selectable* s = selectables[static_cast<std::size_t>(PreviousSelectableIndex)].get();
    if (!s) return;
    // A place whose control is hidden now (its tab was left) gives the first shown control.
    if (!shown(s)) {
        auto first =
            std::find_if(selectables.begin(), selectables.end(),
                         [](const engine::Ref<engine::Selectable>& r) { return shown(r.get()); });
        if (first == selectables.end()) return;
        s = first->get();
    }
    s->select();
    // The index is written again because the fallback above may have chosen another control than
    // the one remembered.
    PreviousSelectableIndex = indexOf(s->object());
    KeyboardNavigationController::Instance()->SetHighlightImageForSelectedUI(s->object());
}

void SettingsScreennavigation::update() {
    if (!keyboard()) return;
    // The panel moves by the toolkit's own navigation, which the explicit navigators of the
    // menu, the gate and the panel's popups switch off when they start: while the panel is
    // on top it is on, and the panel switches it off again when it closes.
    if (StackManager* stack = StackManager::cached();
        stack && stack->GetPeekScreenName() == object()->name())
        if (KeyboardNavigationController* nav = KeyboardNavigationController::cached())
            nav->setnavigationEventOnOff(true);
    engine::Input* input = engine::Input::of(engine());
    // Frames without a key or mouse button held end here, so the singletons and the selection are
    // looked up only on input.
    if (!input || !(input->anyKey() || input->getMouseButton(0) || input->getMouseButton(1)))
        return;
    KeyboardNavigationController* nav = KeyboardNavigationController::Instance();
    // A mouse press takes the frame away; the place stays remembered for the next arrow.
    if (input->getMouseButtonDown(0) || input->getMouseButtonDown(1)) {
        nav->ResetHighlightImageProperties();
        return;
    }
    if (object()->name() != StackManager::Instance()->GetPeekScreenName()) return;
    engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    using engine::KeyCode;
    // getKey is true for as long as the arrow is held, so the frame keeps following the selection
    // during a long press.
    const bool arrow = input->getKey(KeyCode::UpArrow) || input->getKey(KeyCode::DownArrow) ||
                       input->getKey(KeyCode::LeftArrow) || input->getKey(KeyCode::RightArrow);
    if (arrow) {
        if (selected && selected->isChildOf(object())) {
            nav->SetHighlightImageForSelectedUI(selected);
            // For a control of another tab this stores -1, and lastReached_ is then the only
            // record of where the focus was.
            PreviousSelectableIndex = indexOf(selected);
            lastReached_ =
                engine::Ref<engine::Selectable>(selected->getComponent<engine::Selectable>());
        } else {
            // With nothing selected, or something outside the panel, the arrow brings the focus
            // back instead of moving it.
            SelectFirstSelectable();
        }
        return;
    }
    const bool contentShown =
        settingsscreenContent.get() && settingsscreenContent->activeInHierarchy();
    // This key is carried out here by the kind of control: a button is submitted, a text field
    // starts editing, a dropdown opens. While the content is shown a button also gives up the
    // focus, and the next arrow restores it.
    if (input->getKeyDown(KeyboardNavigationController::ChromReturn) && selected &&
        selected->isChildOf(object())) {
        if (auto* button = selected->getComponent<engine::Button>()) {
            button->submit();
            if (contentShown && events) events->setSelectedGameObject(nullptr);
        } else if (auto* field = selected->getComponent<engine::InputField>()) {
            field->activateInputField();
        } else if (auto* dropdown = selected->getComponent<engine::Dropdown>()) {
            dropdown->show();
        }
        return;
    }
    // For these keys nothing is submitted here; a selected button only loses the focus, as above.
    if ((input->getKeyDown(KeyCode::Return) || input->getKeyDown(KeyCode::KeypadEnter) ||
         input->getKeyDown(KeyCode::Space)) &&
        selected && selected->getComponent<engine::Button>() && contentShown && events)
        events->setSelectedGameObject(nullptr);
}

// Pending timers are dropped first, so no late selection pulls the focus back into the closed
// panel.
void SettingsScreennavigation::onDisable() {
    cancelInvoke();
    if (KeyboardNavigationController* nav = KeyboardNavigationController::cached()) {
        nav->ResetHighlightImageProperties();
        if (keyboard()) nav->setnavigationEventOnOff(false);
    }
    if (MainScreenNavigation* menu = MainScreenNavigation::Instance->get())
        menu->MainMenuSelectFirstSelectable();
}

// Acts on the resume only. Index 0 skips the lastReached_ branch, which needs a negative index,
// and cancelling first keeps a pair of timers still waiting from running besides the new one.
void SettingsScreennavigation::onApplicationPause(bool paused) {
    if (paused || !keyboard()) return;
    PreviousSelectableIndex = 0;
    lastReached_ = engine::Ref<engine::Selectable>();
    cancelInvoke("fillData");
    cancelInvoke("SelectFirstSelectable");
    schedule();
}
