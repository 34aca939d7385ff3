/*
 * Keeps the selection frame on the current control of a help page and turns key presses into
 * submits. A delayed call fills the control list, which is then searched for the starting control
 * when nothing usable is selected. Each frame, update passes through its guards, then handles
 * arrows, then the submit keys, so a selection made by an arrow is already in place for a submit
 * in the same frame.
 */
#include "foundation/keyboard/LanguageIntialHelpNavigation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"

namespace {

// bindMethod, invoke and cancelInvoke find the call by this one string, so all of them must use
// the constant.
constexpr const char* kFillData = "fillData";
constexpr double kFillDelay = 0.2;
constexpr double kRefillDelay = 0.5;
constexpr double kHoldOff = 0.5;

// The main menu's controls behind the help page.
constexpr std::array<std::string_view, 9> kMenuControls = {
    "PictureMode", "PianoMode",    "BubblePopMode", "FireWorkMode", "PhoneMode",
    "btnSettings", "btn-MoreApps", "btn-WhyFree",   "UserNameLogo"};

bool isMenuControl(const std::string& name) {
    return std::find(kMenuControls.begin(), kMenuControls.end(), name) != kMenuControls.end();
}

}  // namespace

// The name is bound here so that it exists before start schedules it.
void LanguageIntialHelpNavigation::awake() {
    bindMethod(kFillData, [this] { fillData(); });
}

void LanguageIntialHelpNavigation::start() {
    invoke(kFillData, kFillDelay);
}

// Acts on resume. A call still pending from start is dropped first: resuming 0.1 s after start
// cancels the 0.2 s call, and the list is filled 0.5 s after the resume instead.
void LanguageIntialHelpNavigation::onApplicationPause(bool paused) {
    if (paused) return;
    // Collected again; repeated controls are harmless, the search takes the first match.
    cancelInvoke(kFillData);
    invoke(kFillData, kRefillDelay);
}

void LanguageIntialHelpNavigation::onDisable() {
    keyboardfocus::resetFrame();
}

void LanguageIntialHelpNavigation::fillData() {
    for (engine::Selectable* s : engine::Selectable::allSelectablesCopy(engine()))
        if (!isMenuControl(s->objectName())) selectables.emplace_back(s);
}

// A collected control may be gone by now, so null references are skipped. Before the first
// fillData the list is empty and nothing is selected.
void LanguageIntialHelpNavigation::SelectFirstSelectable() {
    for (const auto& ref : selectables) {
        engine::Selectable* s = ref.get();
        if (!s || s->objectName() != "btn_nextPage") continue;
        keyboardfocus::select(engine(), s->object());
        keyboardfocus::placeFrame(s->object());
        return;
    }
}

// A selected object without a Selectable counts as no selection, and the search for the start
// control runs again.
void LanguageIntialHelpNavigation::HandleHotKeySelect() {
    engine::Object* selected = keyboardfocus::selectedObject(engine());
    if (selected && selected->getComponent<engine::Selectable>())
        keyboardfocus::placeFrame(selected);
    else
        SelectFirstSelectable();
}

void LanguageIntialHelpNavigation::update() {
    if (!keyboardfocus::isKeyboardMode()) return;
    const engine::Input* in = engine::Input::of(engine());
    if (!in || !in->anyKey()) return;
    StackManager* stack = StackManager::cached();
    // The top screen's name must equal this object's name, so a page covered by another screen
    // ignores the keys.
    if (!stack || stack->GetPeekScreenName() != objectName()) return;

    if (keyboardfocus::mouseButtonDown(*in)) keyboardfocus::resetFrame();
    const double now = engine().clock().realtimeSinceStartup();
    if (now < pretime) {
        // An absolute time, not 0.5 s from now: the next frame acts again.
        pretime = kHoldOff;
        return;
    }
    if (keyboardfocus::anyArrowHeld(*in)) {
        // An arrow handled at 10.0 s sets 10.5. A frame at 10.02 s is below that, so it writes 0.5
        // and returns, and a frame at 10.04 s acts again.
        pretime = now + kHoldOff;
        HandleHotKeySelect();
    }
    // Held as a Ref because the submit below can run code that destroys the object; it is tested
    // again afterwards.
    engine::Ref<engine::Object> selected(keyboardfocus::selectedObject(engine()));
    if (in->getKeyDown(KeyboardNavigationController::ChromReturn)) {
        keyboardfocus::resetFrame();
        if (!selected) return;
        const auto kind = keyboardfocus::submit(
            engine(), selected.get(), {.dropdown = true, .inputField = true, .toggle = false});
        // The selection is dropped after a button submit only; a drop-down or input field keeps it
        // for further keys.
        if (kind == keyboardfocus::Submitted::Button && selected &&
            selected->getComponent<engine::Button>())
            keyboardfocus::select(engine(), nullptr);
    } else if (keyboardfocus::plainSubmitDown(*in) && selected) {
        // The press itself is the toolkit's own submit.
        keyboardfocus::resetFrame();
        if (selected->getComponent<engine::Button>()) keyboardfocus::select(engine(), nullptr);
    }
}
