/*
 * Runs the delete popup as the one registered instance: it gives the base list the delete control
 * of a row and wires keyboard movement over the active delete buttons and the close button.
 * Closing takes two steps. The press gives its feedback and schedules a named call, and that call
 * replaces the top screen with RhymesSettings.
 */
#include "music/rhymes/RhymesDeletePopup.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/RhymeRows.h"

namespace {
constexpr const char* kBackClick = "onBackClick";
}

void RhymesDeletePopup::awake() {
    if (!instance()) Instance = engine::Ref<RhymesDeletePopup>(this);
    // onCloseClick reaches onBackClick through this name alone, so the binding has to exist before
    // the first press.
    bindMethod(kBackClick, [this] { onBackClick(); });
    RhymesDeleteList::awake();
}

void RhymesDeletePopup::onDestroy() {
    // A second popup never took the slot, so its end must leave the first one registered.
    if (instance() == this) Instance = engine::Ref<RhymesDeletePopup>();
}

engine::Object* RhymesDeletePopup::deleteControlOf(engine::Object* row) const {
    return row ? row->find("DeleteBtn") : nullptr;
}

void RhymesDeletePopup::onCloseClick(engine::Object* control) {
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    // The swap comes at 0.4 s, inside the 0.5 s input block, so another press is not taken before
    // it.
    invoke(kBackClick, 0.4);
}

void RhymesDeletePopup::onBackClick() {
    AdultAccess::replaceTop(object(), "RhymesSettings");
}

void RhymesDeletePopup::buildNavigation() {
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* closeObject = closeButton.get();
    engine::Selectable* close =
        closeObject ? closeObject->getComponent<engine::Selectable>() : nullptr;
    if (!nav || !close) return;
    std::vector<engine::Selectable*> entries;
    for (engine::Object* row : shownRows())
        if (engine::Object* del = row->find("DeleteBtn"); del && del->activeSelf())
            if (auto* s = del->getComponent<engine::Selectable>()) entries.push_back(s);
    RhymeRows::oneColumn(*nav, entries, close, close, ScrollView.get(), ScrollContent.get());
    // With no active delete button both ends are null and close is wired without row neighbours.
    engine::Selectable* first = entries.empty() ? nullptr : entries.front();
    engine::Selectable* last = entries.empty() ? nullptr : entries.back();
    RhymeRows::wire(close, close, first, last, first);
    nav->lstOfExplicitSelectables.push_back({close, closeObject, false});
    nav->IsListLoaded = true;
    nav->LastSelected = engine::Ref<engine::Selectable>();
}
