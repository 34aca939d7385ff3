#include "foundation/keyboard/SelectScrollObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/screens/StackManager.h"

namespace {

bool leftClickThisFrame(engine::Engine& e) {
    const engine::Input* in = engine::Input::of(e);
    return in && in->getMouseButtonDown(0);
}

// Rows 1 and 2 show the list from its start.
void toStartForFirstRows(float row, const engine::Ref<engine::Object>& content) {
    if (row != 1 && row != 2) return;
    if (engine::Object* c = content.get()) {
        c->transform().anchoredPosition = {0, 0};
        c->transform().localPosition = {0, 0, 0};
    }
}

// A click while something is selected: the selection and the frame go.
void clearOnClick(engine::Engine& e, bool clicked) {
    if (!clicked || !keyboardfocus::selectedObject(e)) return;
    keyboardfocus::resetFrame();
    keyboardfocus::select(e, nullptr);
}

}  // namespace

void SelectScrollObject::onSelect(engine::BaseEventData&) {
    if (leftClickThisFrame(engine())) return;
    if (engine::ScrollRect* scroll = itemScrollbar.get())
        // A list without whole rows has nowhere to go but its start (1 is the top).
        scroll->setVerticalNormalizedPosition(TotalNoOFRow != 0 ? 1 - Row_ID / TotalNoOFRow : 1);
    engine::Log::info("is this part called ");
    StackManager* stack = StackManager::cached();
    if (stack && stack->GetPeekScreenName() == "SelectLearnRhymes") return;
    toStartForFirstRows(Row_ID, ScrollContent);
}

void SelectScrollObject::update() {
    if (!keyboardfocus::isKeyboardMode()) return;
    const engine::Input* in = engine::Input::of(engine());
    clearOnClick(engine(), in && keyboardfocus::mouseButtonDown(*in));
}

void SelectScrollObjectHorizontal::onSelect(engine::BaseEventData&) {
    if (leftClickThisFrame(engine())) return;
    if (engine::ScrollRect* scroll = itemScrollbar.get())
        // Without whole columns: the start (0 is the left end).
        scroll->setHorizontalNormalizedPosition(TotalNoOFRow != 0 ? Row_ID / TotalNoOFRow : 0);
    toStartForFirstRows(Row_ID, ScrollContent);
}

void SelectScrollObjectHorizontal::update() {
    clearOnClick(engine(), leftClickThisFrame(engine()));
}
