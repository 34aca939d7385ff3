/*
 * Wires the visible download buttons and the close button into an explicit keyboard grid.
 * DOStartManualNavigation schedules build, which collects the active buttons, asks neighbourTable
 * for index-based neighbours, turns the indices into controls and fills the lists of
 * ExplicitKeyboardNavigation. A later delayed call then sets the focus. The table is pure
 * arithmetic on the count, so the wiring rules can be checked without a screen.
 */
#include "parents/SelectCategoryDownloadNavigation.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "parents/PanelSteps.h"

namespace {

constexpr const char* kBuild = "DOStartManualNavigation";
constexpr const char* kFocus = "SelectFirstSelectable";

}  // namespace

// The grid has two columns: up and down step by 2, left and right by 1 in reading order. For n =
// 5, control 3 gets up 1, down 4 (5 would be past the end), left 2, right 4; control 4 gets up 2,
// left 3 and X for the rest. X itself leads to 4 on up and left, and to 0 on down and right. Zero
// or fewer controls give an empty table, without an entry for X.
std::vector<SelectCategoryDownloadNavigation::Neighbours>
SelectCategoryDownloadNavigation::neighbourTable(int n) {
    std::vector<Neighbours> table;
    if (n <= 0) return table;
    const int last = n - 1;
    for (int i = 0; i < n; ++i) {
        if (n == 1) {
            table.push_back({kWrap, kWrap, kWrap, kWrap});
        } else if (i == 0) {
            table.push_back({kWrap, n == 2 ? 1 : 2, kWrap, 1});
        } else if (i < last) {
            // Control 1 needs its own case: 1 - 2 is -1, which equals kWrap and would send up to X
            // instead of control 0.
            table.push_back({i == 1 ? 0 : i - 2, i + 2 > last ? i + 1 : i + 2, i - 1, i + 1});
        } else {
            // For n = 2 the same clash arises, as n - 3 is -1, so up goes to 0.
            table.push_back({n == 2 ? 0 : n - 3, kWrap, n - 2, kWrap});
        }
    }
    table.push_back({last, 0, last, 0});
    return table;
}

void SelectCategoryDownloadNavigation::awake() {
    bindMethod(kBuild, [this] { build(); });
    bindMethod(kFocus, [this] {
        if (auto* explicitNavigation = object()->getComponent<ExplicitKeyboardNavigation>())
            explicitNavigation->SelectFirstSelectable();
    });
}

void SelectCategoryDownloadNavigation::DOStartManualNavigation() {
    // Cancelling first folds several requests into one build, 0.2 s after the last of them.
    cancelInvoke(kBuild);
    invoke(kBuild, kBuildDelay);
}

std::vector<engine::Selectable*> SelectCategoryDownloadNavigation::activeDownloadButtons() const {
    std::vector<engine::Selectable*> out;
    engine::Object* panel = panelsteps::findNamed(object(), "Images_Panel");
    // A hidden panel counts as having no buttons, which leaves the close button as the only
    // control.
    if (!panel || !panel->activeInHierarchy()) return out;
    for (engine::Object* box : panel->children())
        if (box->activeInHierarchy())
            if (auto* button = box->getComponent<engine::Button>()) out.push_back(button);
    return out;
}

void SelectCategoryDownloadNavigation::build() {
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* closeObject = object()->find("Panel/Btn_Close");
    engine::Selectable* wrap = closeObject ? closeObject->getComponent<engine::Button>() : nullptr;
    // This returns before the lists are touched, so a screen lacking either part keeps its earlier
    // navigation.
    if (!navigation || !wrap) return;
    const std::vector<engine::Selectable*> active = activeDownloadButtons();
    const int n = static_cast<int>(active.size());
    const std::vector<Neighbours> table = neighbourTable(n);
    auto at = [&](int index) { return index == kWrap ? wrap : active[index]; };
    auto wire = [](engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                   engine::Selectable* left, engine::Selectable* right) {
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnUp = engine::Ref<engine::Selectable>(up);
        s->navigation.selectOnDown = engine::Ref<engine::Selectable>(down);
        s->navigation.selectOnLeft = engine::Ref<engine::Selectable>(left);
        s->navigation.selectOnRight = engine::Ref<engine::Selectable>(right);
    };
    // build runs again after downloads, so old entries must go or hidden containers would stay
    // reachable.
    navigation->lstOfExplicitSelectables.clear();
    navigation->lstOfDefaultSelectables.clear();
    for (int i = 0; i < n; ++i) {
        const Neighbours& w = table[i];
        wire(active[i], at(w.up), at(w.down), at(w.left), at(w.right));
        ExplicitKeyboardNavigation::Explicit_Selectable entry;
        entry.selectableObject = engine::Ref<engine::Selectable>(active[i]);
        entry.HighLightParent = engine::Ref<engine::Object>(active[i]->object());
        navigation->lstOfExplicitSelectables.push_back(entry);
        // The list scrolls to the row of the control the keys reach, two containers a row.
        engine::Object* box = active[i]->object();
        auto* scroll = box->getComponent<SelectScrollObject>();
        // The component is reused on a rebuild, so a container does not collect several of them.
        if (!scroll) scroll = box->addComponent<SelectScrollObject>();
        // Integer division pairs the buttons: positions 0 and 1 give row 1, positions 2 and 3 give
        // row 2.
        scroll->Row_ID = static_cast<float>(i / 2 + 1);
        scroll->TotalNoOFRow = static_cast<float>(n / 2 > 0 ? n / 2 : 1);
    }
    ExplicitKeyboardNavigation::Explicit_Selectable closeEntry;
    closeEntry.selectableObject = engine::Ref<engine::Selectable>(wrap);
    closeEntry.HighLightParent = engine::Ref<engine::Object>(closeObject);
    // With no buttons the table is empty and has no entry n to read, and the close button becomes
    // the only default.
    if (n > 0) {
        const Neighbours& w = table[n];
        wire(wrap, at(w.up), at(w.down), at(w.left), at(w.right));
        // The first button is put before the close button in the defaults.
        navigation->lstOfDefaultSelectables.push_back(navigation->lstOfExplicitSelectables[0]);
    }
    navigation->lstOfExplicitSelectables.push_back(closeEntry);
    navigation->lstOfDefaultSelectables.push_back(closeEntry);
    // The flags are set once both lists are complete, so a reader that waits for them does not see
    // a half-filled list.
    navigation->IsListLoaded = true;
    IsListLoaded = true;
    if (n > 0) navigation->LastSelected = engine::Ref<engine::Selectable>(active[0]);
    invoke(kFocus, kFocusDelay);
}
