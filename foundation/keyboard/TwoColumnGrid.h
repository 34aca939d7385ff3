#pragma once

#include <optional>
#include <vector>

class ExplicitKeyboardNavigation;

namespace engine {
class Object;
class ScrollRect;
class Selectable;
}  // namespace engine

// The two-column grid neighbour rule of list screens. A screen lays its entries E0 … En-1 in
// two columns (even index left, odd index right) and wires them for the keyboard:
//   left  E(i-1); E0 goes to the leading control B (the control before the grid, such as the
//         screen's close button);
//   up    E(i-2); E0 and E1 go to B;
//   right E(i+1); the last entry goes to `right`;
//   down  E(i+2) when it exists; E(n-2) goes to E(n-1) when n-2 is odd (the last entry stands
//         alone in the left column of the last row), else to `belowSecondToLast`; E(n-1) goes
//         to `belowLast`.
// A target left none means the entry itself (no move). Every entry's object gets a
// SelectScrollObject (added when missing) with row i / 2 + 1 and row total n / 2 rounded down
// (5 entries give 2: the last row of an odd count is told a position below 0); every entry goes
// into the navigator's `lstOfExplicitSelectables`, framed on its own object, and the first also
// into `lstOfDefaultSelectables`. B is appended to `lstOfExplicitSelectables` (not as a
// default) with its own neighbours, and `IsListLoaded` is set.
struct TwoColumnGrid {
    // B's neighbours. Unset: up B itself, down and right E0, left the last entry. A set none
    // means no neighbour that way.
    struct LeadingNeighbours {
        std::optional<engine::Selectable*> up, down, left, right;
    };

    engine::Selectable* leading = nullptr;            // B
    engine::Selectable* right = nullptr;              // R: right of the last entry
    engine::Selectable* belowSecondToLast = nullptr;  // D1
    engine::Selectable* belowLast = nullptr;          // D2
    LeadingNeighbours leadingNeighbours;
    engine::ScrollRect* scrollView = nullptr;
    engine::Object* scrollContent = nullptr;

    // Applies the rule. The navigator's `lstOfExplicitSelectables` is cleared first, as every
    // rebuild does; `lstOfDefaultSelectables` keeps its earlier entries. The rule needs at
    // least one entry: with none nothing is changed and false is returned, and the screen does
    // what it states for an empty list.
    bool apply(ExplicitKeyboardNavigation& navigation,
               const std::vector<engine::Selectable*>& entries) const;

    // The entries of a list: the selectables of the content's active children, in child order.
    static std::vector<engine::Selectable*> activeEntriesOf(const engine::Object* content);
};

// Row numbering of other lists: a grid of `columns` columns numbers the row of child `index`
// as index / columns + 1 and passes the row total children / columns rounded down; a
// one-column list (an open drop-down) passes 1, 2, 3 … and the number of entries.
int gridRowId(int index, int columns);
int gridRowTotal(int children, int columns);
