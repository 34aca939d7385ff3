/*
 * Wires a list's entries into a two-column grid for arrow keys and gives them the row data that
 * scrolls the list to the selected one. TwoColumnGrid::apply works out four neighbours per entry
 * from its index, sets up the entry's SelectScrollObject and hands the entry to the navigator. The
 * leading control is wired last, and IsListLoaded is set once the lists are complete.
 */
#include "foundation/keyboard/TwoColumnGrid.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"

namespace {

// Overwrites the whole navigation setup of the control; a null neighbour means no move that way.
void setNeighbours(engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                   engine::Selectable* left, engine::Selectable* right) {
    engine::Navigation& n = s->navigation;
    n.mode = engine::Navigation::Mode::Explicit;
    n.selectOnUp = up;
    n.selectOnDown = down;
    n.selectOnLeft = left;
    n.selectOnRight = right;
}

}  // namespace

bool TwoColumnGrid::apply(ExplicitKeyboardNavigation& navigation,
                          const std::vector<engine::Selectable*>& entries) const {
    const int n = static_cast<int>(entries.size());
    // Must stay ahead of the clear and of E(0) and E(n - 1) below, which need at least one entry.
    if (n == 0) return false;
    auto E = [&entries](int i) { return entries[static_cast<size_t>(i)]; };
    auto orSelf = [](engine::Selectable* target, engine::Selectable* self) {
        return target ? target : self;
    };
    navigation.lstOfExplicitSelectables.clear();
    const int rowTotal = gridRowTotal(n, 2);
    for (int i = 0; i < n; ++i) {
        engine::Selectable* e = E(i);
        engine::Selectable* left = i == 0 ? orSelf(leading, e) : E(i - 1);
        engine::Selectable* up = i < 2 ? orSelf(leading, e) : E(i - 2);
        engine::Selectable* right = i == n - 1 ? orSelf(this->right, e) : E(i + 1);
        engine::Selectable* down = nullptr;
        // The last entry is tested first, so a single entry takes this branch and never reaches
        // the n - 2 case. With n = 5, E3 goes down to E4 because 3 is odd; with n = 4, E2 goes to
        // belowSecondToLast.
        if (i == n - 1)
            down = orSelf(belowLast, e);
        else if (i + 2 < n)
            down = E(i + 2);
        else  // i == n - 2
            down = (n - 2) % 2 == 1 ? E(n - 1) : orSelf(belowSecondToLast, e);
        setNeighbours(e, up, down, left, right);

        engine::Object* o = e->object();
        auto* scroll = o->getComponent<SelectScrollObject>();
        // An existing component is reused, so applying the grid again updates its row instead of
        // adding a second one.
        if (!scroll) scroll = o->addComponent<SelectScrollObject>();
        scroll->itemScrollbar = scrollView;
        scroll->ScrollContent = scrollContent;
        scroll->Row_ID = static_cast<float>(gridRowId(i, 2));
        scroll->TotalNoOFRow = static_cast<float>(rowTotal);

        navigation.lstOfExplicitSelectables.push_back({e, o, false});
        if (i == 0) navigation.lstOfDefaultSelectables.push_back({e, o, false});
    }
    if (leading) {
        const LeadingNeighbours& b = leadingNeighbours;
        // value_or separates unset from set to null: an unset `up` gives the leading control
        // itself, while a null `up` is passed on as no neighbour.
        setNeighbours(leading, b.up.value_or(leading), b.down.value_or(E(0)),
                      b.left.value_or(E(n - 1)), b.right.value_or(E(0)));
        navigation.lstOfExplicitSelectables.push_back({leading, leading->object(), false});
    }
    navigation.IsListLoaded = true;
    return true;
}

// Tests the child's own active flag, so entries are also found while a parent of the list is
// hidden.
std::vector<engine::Selectable*> TwoColumnGrid::activeEntriesOf(const engine::Object* content) {
    std::vector<engine::Selectable*> out;
    if (!content) return out;
    for (engine::Object* child : content->children())
        if (child->activeSelf())
            if (auto* s = child->getComponent<engine::Selectable>()) out.push_back(s);
    return out;
}

// Turns an index from 0 into a row from 1: index 5 in 2 columns gives 5 / 2 + 1 = 3. Zero or
// negative columns give 0 instead of a division by zero.
int gridRowId(int index, int columns) {
    return columns > 0 ? index / columns + 1 : 0;
}

int gridRowTotal(int children, int columns) {
    return columns > 0 ? children / columns : 0;
}
