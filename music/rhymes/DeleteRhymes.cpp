/*
 * Runs the landscape delete list: it registers itself as the shared instance, closes through the
 * screen stack, and links the close button and the active rows for keyboard focus. The delete
 * question reaches the list through that instance.
 */
#include "music/rhymes/DeleteRhymes.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"

void DeleteRhymes::awake() {
    // The first list to wake keeps the shared instance. onDestroy clears it only for its holder,
    // so destroying another list does not drop the first.
    if (!instance()) Instance = engine::Ref<DeleteRhymes>(this);
    RhymesDeleteList::awake();
}

void DeleteRhymes::onDestroy() {
    if (instance() == this) Instance = engine::Ref<DeleteRhymes>();
}

void DeleteRhymes::onCloseClick(engine::Object* control) {
    if (!InputController::canInput()) return;
    // Blocking input before going back makes the check above drop a second press within 0.5 s.
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    StackManager::Instance()->OnBackButtonPressed(true);
}

void DeleteRhymes::buildNavigation() {
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* closeObject = closeButton.get();
    engine::Selectable* close =
        closeObject ? closeObject->getComponent<engine::Selectable>() : nullptr;
    if (!nav || !close) return;
    const std::vector<engine::Selectable*> rows =
        TwoColumnGrid::activeEntriesOf(ScrollContent.get());
    TwoColumnGrid grid;
    grid.leading = close;
    grid.scrollView = ScrollView.get();
    grid.scrollContent = ScrollContent.get();
    // The close button goes up and left to itself, down and right to the first row.
    grid.leadingNeighbours.up = close;
    grid.leadingNeighbours.left = close;
    // When no grid is applied, the close button is its own neighbour on all four sides, so the
    // arrows keep the focus there. Clearing the list first removes entries from an earlier build.
    if (!grid.apply(*nav, rows)) {
        close->navigation.mode = engine::Navigation::Mode::Explicit;
        close->navigation.selectOnUp = close;
        close->navigation.selectOnDown = close;
        close->navigation.selectOnLeft = close;
        close->navigation.selectOnRight = close;
        nav->lstOfExplicitSelectables.clear();
        nav->lstOfExplicitSelectables.push_back({close, closeObject, false});
        nav->IsListLoaded = true;
    }
}
