#include "music/rhymes/RhymesDeletePopup.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"

namespace {
constexpr const char* kBackClick = "onBackClick";
}

void RhymesDeletePopup::awake() {
    if (!instance()) Instance = engine::Ref<RhymesDeletePopup>(this);
    bindMethod(kBackClick, [this] { onBackClick(); });
    RhymesDeleteList::awake();
}

void RhymesDeletePopup::onDestroy() {
    if (instance() == this) Instance = engine::Ref<RhymesDeletePopup>();
}

engine::Object* RhymesDeletePopup::deleteControlOf(engine::Object* row) const {
    return row ? row->find("DeleteBtn") : nullptr;
}

void RhymesDeletePopup::onCloseClick(engine::Object* control) {
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    invoke(kBackClick, 0.4);
}

void RhymesDeletePopup::onBackClick() {
    StackManager* stack = StackManager::Instance();
    // The rhyme choice replaces this list: a grown-up's access goes on with it.
    const bool covered = AdultAccess::covers(object());
    stack->OnBackButtonPressed(true);
    engine::Object* settings = stack->SpawnUIScreen("RhymesSettings");
    if (covered) AdultAccess::grant(settings);
}

void RhymesDeletePopup::buildNavigation() {
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* closeObject = closeButton.get();
    engine::Selectable* close =
        closeObject ? closeObject->getComponent<engine::Selectable>() : nullptr;
    if (!nav || !close) return;
    nav->lstOfExplicitSelectables.clear();
    nav->lstOfDefaultSelectables.clear();
    std::vector<engine::Selectable*> entries;
    for (engine::Object* row : shownRows())
        if (engine::Object* del = row->find("DeleteBtn"); del && del->activeSelf())
            if (auto* s = del->getComponent<engine::Selectable>()) entries.push_back(s);
    const int n = static_cast<int>(entries.size());
    auto explicitly = [](engine::Selectable* s, engine::Selectable* back, engine::Selectable* on) {
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnUp = back;
        s->navigation.selectOnLeft = back;
        s->navigation.selectOnDown = on;
        s->navigation.selectOnRight = on;
    };
    for (int i = 0; i < n; ++i) {
        engine::Selectable* s = entries[i];
        explicitly(s, i == 0 ? close : entries[i - 1], i == n - 1 ? close : entries[i + 1]);
        auto* scroll = s->object()->getComponent<SelectScrollObject>();
        if (!scroll) scroll = s->object()->addComponent<SelectScrollObject>();
        scroll->itemScrollbar = ScrollView.get();
        scroll->ScrollContent = ScrollContent.get();
        scroll->Row_ID = static_cast<float>(i + 1);
        scroll->TotalNoOFRow = static_cast<float>(n);
        nav->lstOfExplicitSelectables.push_back({s, s->object()->parent(), false});
        if (i == 0) nav->lstOfDefaultSelectables.push_back({s, s->object()->parent(), false});
    }
    close->navigation.mode = engine::Navigation::Mode::Explicit;
    close->navigation.selectOnUp = close;
    close->navigation.selectOnDown = n ? entries.front() : close;
    close->navigation.selectOnRight = n ? entries.front() : close;
    close->navigation.selectOnLeft = n ? entries.back() : close;
    nav->lstOfExplicitSelectables.push_back({close, closeObject, false});
    nav->IsListLoaded = true;
    nav->LastSelected = engine::Ref<engine::Selectable>();
}
