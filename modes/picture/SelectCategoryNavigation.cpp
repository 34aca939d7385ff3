/*
 * Keeps a selected control and a highlight frame on a screen that is worked by keyboard. A screen
 * announcement or a return from pause schedules SelectFirstSelectable, update follows the arrow
 * and submit keys while the screen is on top of the stack, and onDisable removes the frame and may
 * pass the focus to the main menu. The screen is recognised by comparing its name with the name of
 * this object, so the two must be equal. The first choice follows the order of
 * lstSelectableObject.
 */
#include "modes/picture/SelectCategoryNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"

namespace {
constexpr double kFirstSelectDelay = 0.6;
constexpr double kResumeDelay = 1.2;
}  // namespace

void SelectCategoryNavigation::awake() {
    // The value is shared by the whole class, so the instance that woke last decides what
    // onDisable sees. Only the settings 1 and 2 can lead to a hand-back there.
    _screenName = static_cast<SCREEN_NAME>(screenName);
    bindMethod(kSelectFirst, [this] { SelectFirstSelectable(); });
}

bool SelectCategoryNavigation::keyboard() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    return keyboard && keyboard();
}

void SelectCategoryNavigation::onEnable() {
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool on, const std::string& screen) { OnScreenStatusUpdatedEvent(on, screen); },
        this);
}

void SelectCategoryNavigation::onDisable() {
    // Done before the keyboard test, so a frame left on show goes away on every device.
    if (KeyboardNavigationController* frame = KeyboardNavigationController::cached())
        frame->ResetHighlightImageProperties();
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
    if (!keyboard()) return;
    // The picker hands the focus back each time, the download variant only when "MainScreen" is on
    // top of the stack at this moment.
    const bool handBack =
        _screenName.get() == SCREEN_NAME::SelectCategory ||
        (_screenName.get() == SCREEN_NAME::SelectCategoryForDownload && StackManager::cached() &&
         StackManager::cached()->GetPeekScreenName() == "MainScreen");
    if (!handBack) return;
    if (auto& menu = ScreenStackHooks::of(engine()).mainMenuSelectFirstSelectable) menu();
}

void SelectCategoryNavigation::OnScreenStatusUpdatedEvent(bool /*IsTrue*/,
                                                          const std::string& Screen) {
    if (!keyboard() || Screen != objectName()) return;
    if (engine::EventSystem* events = engine::EventSystem::current(engine()))
        events->sendNavigationEvents = true;
    invoke(kSelectFirst, kFirstSelectDelay);
}

// Looks at the mark's state in the hierarchy, so a mark under a hidden parent does not count.
// Nothing selected gives false.
bool SelectCategoryNavigation::selectedHasActiveDownloadMark() {
    engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    engine::Object* mark = selected ? selected->find("Download") : nullptr;
    return mark && mark->activeInHierarchy();
}

void SelectCategoryNavigation::update() {
    if (!keyboard()) return;
    engine::Input& input = engine::Input::install(engine());
    if (!input.anyKey()) return;
    KeyboardNavigationController* frame = KeyboardNavigationController::cached();
    // This stands before the test of the top screen, so a mouse press removes the frame even while
    // another screen lies above this one.
    if ((input.getMouseButtonDown(0) || input.getMouseButtonDown(1)) && frame)
        frame->ResetHighlightImageProperties();
    StackManager* stack = StackManager::cached();
    if (!stack || stack->GetPeekScreenName() != objectName()) return;
    using engine::KeyCode;
    // getKey reports a held key, so the frame is brought to the selected control on each frame
    // while an arrow is down.
    if (input.getKey(KeyCode::UpArrow) || input.getKey(KeyCode::DownArrow) ||
        input.getKey(KeyCode::LeftArrow) || input.getKey(KeyCode::RightArrow))
        HandleHotKeySelect();
    // Read after the arrow handling, which may just have selected the first control.
    engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    engine::Button* button = selected ? selected->getComponent<engine::Button>() : nullptr;
    // A button was found only if there is an event system, so events needs no test of its own in
    // this branch and the next. The mark is looked up after the click because the handler may have
    // changed the selection.
    if (input.getKeyDown(KeyboardNavigationController::ChromReturn) && button) {
        button->onClick.raise();
        if (selectedHasActiveDownloadMark()) events->setSelectedGameObject(nullptr);
    }
    // For these keys no click is raised here; only the selection on a download button is dropped.
    if ((input.getKeyDown(KeyCode::Return) || input.getKeyDown(KeyCode::KeypadEnter) ||
         input.getKeyDown(KeyCode::Space)) &&
        button && selectedHasActiveDownloadMark())
        events->setSelectedGameObject(nullptr);
}

// Frames the current selection if it can be used; with nothing selected, or a control that is not
// interactable, focus starts again at the first active one.
void SelectCategoryNavigation::HandleHotKeySelect() {
    engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::Object* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* selectable = selected ? selected->getComponent<engine::Selectable>() : nullptr;
    if (selectable && selectable->isInteractable()) {
        if (KeyboardNavigationController* frame = KeyboardNavigationController::cached())
            frame->SetHighlightImageForSelectedUI(selected);
        return;
    }
    SelectFirstSelectable();
}

// Takes the first entry that still exists and is active in the hierarchy, then stops. If there is
// none, selection and frame stay as they were.
void SelectCategoryNavigation::SelectFirstSelectable() {
    for (const auto& ref : lstSelectableObject) {
        engine::Selectable* s = ref.get();
        if (!s || !s->object()->activeInHierarchy()) continue;
        if (engine::EventSystem* events = engine::EventSystem::current(engine()))
            events->setSelectedGameObject(s->object());
        if (KeyboardNavigationController* frame = KeyboardNavigationController::cached())
            frame->SetHighlightImageForSelectedUI(s->object());
        return;
    }
}

void SelectCategoryNavigation::RemoveDisableSelectable() {
    // Runs from the back so that an erase does not shift the entries still to be looked at.
    for (size_t i = lstSelectableObject.size(); i-- > 0;) {
        engine::Selectable* s = lstSelectableObject[i].get();
        if (!s || !s->object()->activeInHierarchy())
            lstSelectableObject.erase(lstSelectableObject.begin() + static_cast<long>(i));
    }
}

void SelectCategoryNavigation::onApplicationPause(bool paused) {
    if (paused) return;
    // A first selection still waiting from before the pause is dropped, so only the one timed from
    // the return runs.
    cancelInvoke(kSelectFirst);
    invoke(kSelectFirst, kResumeDelay);
}
