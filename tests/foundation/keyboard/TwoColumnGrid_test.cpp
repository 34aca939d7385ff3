/*
 * Checks how the two-column rule links the entries of a list to each other and to the controls
 * around it, and how it numbers their rows for scrolling. Grid builds the buttons directly in an
 * engine, without a stage file. apply() then writes explicit navigation and a SelectScrollObject
 * to each entry and fills the lists of the ExplicitKeyboardNavigation. Links are compared as text,
 * so a failure shows the names of the wrong neighbours.
 */
#include "foundation/keyboard/TwoColumnGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"

namespace {

std::string nameOf(const engine::Ref<engine::Selectable>& s) {
    return s ? s->objectName() : "-";
}

// "up down left right" of a control, by object name.
std::string neighbours(const engine::Selectable* s) {
    const engine::Navigation& n = s->navigation;
    return nameOf(n.selectOnUp) + " " + nameOf(n.selectOnDown) + " " + nameOf(n.selectOnLeft) +
           " " + nameOf(n.selectOnRight);
}

struct Grid {
    // Has to stay the first member: the initialisers below create their objects in its stage, and
    // members are initialised in the order they are declared.
    engine::Engine e;
    engine::Object* content = e.stage().createObject("Content");
    engine::ScrollRect* scroll =
        e.stage().createObject("Scroll")->addComponent<engine::ScrollRect>();
    ExplicitKeyboardNavigation* nav =
        e.stage().createObject("List")->addComponent<ExplicitKeyboardNavigation>();
    std::vector<engine::Selectable*> entries;
    TwoColumnGrid rule;

    explicit Grid(int n) {
        for (int i = 0; i < n; ++i)
            entries.push_back(e.stage()
                                  .createObject("E" + std::to_string(i), content)
                                  ->addComponent<engine::Button>());
        auto button = [this](const char* name) {
            return e.stage().createObject(name)->addComponent<engine::Button>();
        };
        // The controls around the list: B comes before it, R lies to the right of the last entry,
        // and D1 and D2 lie below the last two entries.
        rule.leading = button("B");
        rule.right = button("R");
        rule.belowSecondToLast = button("D1");
        rule.belowLast = button("D2");
        rule.scrollView = scroll;
        rule.scrollContent = content;
    }
};

TEST(TwoColumnGrid, WiresEveryEntryAndNumbersItsRow) {
    struct Case {
        int n;
        std::vector<std::string> wiring;  // "up down left right" of E0 … En-1
        std::vector<float> rows;
        // Counts whole rows only, n / 2 rounded down, while an entry's own row is i / 2 + 1. With
        // five entries E4 is in row 3 though the total is 2, and a single entry has a total of 0.
        float rowTotal;
    };
    // Even entries are the left column. Up and down go two entries back or on, left and right go
    // one, so a row runs on into the next: with n = 4, right of E1 is E2. First-row entries go up
    // to B. The second-to-last goes down to D1 and the last to D2, so a single entry, being the
    // last, gets D2.
    const Case cases[] = {
        {1, {"B D2 B R"}, {1}, 0},
        {2, {"B D1 B E1", "B D2 E0 R"}, {1, 1}, 1},
        {4, {"B E2 B E1", "B E3 E0 E2", "E0 D1 E1 E3", "E1 D2 E2 R"}, {1, 1, 2, 2}, 2},
        // E3 (right column, second row) goes down to the lone E4; E4 goes to D2.
        {5,
         {"B E2 B E1", "B E3 E0 E2", "E0 E4 E1 E3", "E1 E4 E2 E4", "E2 D2 E3 R"},
         {1, 1, 2, 2, 3},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        Grid g(c.n);
        ASSERT_TRUE(g.rule.apply(*g.nav, g.entries));
        for (int i = 0; i < c.n; ++i) {
            SCOPED_TRACE("E" + std::to_string(i));
            engine::Selectable* entry = g.entries[size_t(i)];
            EXPECT_EQ(entry->navigation.mode, engine::Navigation::Mode::Explicit);
            EXPECT_EQ(neighbours(entry), c.wiring[size_t(i)]);
            auto* scroll = entry->object()->getComponent<SelectScrollObject>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->Row_ID, c.rows[size_t(i)]);
            EXPECT_EQ(scroll->TotalNoOFRow, c.rowTotal);
            EXPECT_EQ(scroll->itemScrollbar.get(), g.scroll);
        }
        // The leading control: up to itself, down and right to E0, left to the last entry.
        EXPECT_EQ(neighbours(g.rule.leading), "B E0 E" + std::to_string(c.n - 1) + " E0");
        // The entries come first and the leading control is added last, hence n + 1. The default
        // selection is the first entry, not the leading control.
        ASSERT_EQ(g.nav->lstOfExplicitSelectables.size(), size_t(c.n + 1));
        EXPECT_EQ(g.nav->lstOfExplicitSelectables.back().selectableObject.get(), g.rule.leading);
        ASSERT_EQ(g.nav->lstOfDefaultSelectables.size(), 1u);
        EXPECT_EQ(g.nav->lstOfDefaultSelectables[0].selectableObject.get(), g.entries[0]);
        EXPECT_TRUE(g.nav->IsListLoaded);
    }
}

TEST(TwoColumnGrid, ARebuildReplacesTheEntriesButKeepsEarlierDefaults) {
    Grid g(4);
    g.rule.apply(*g.nav, g.entries);
    g.entries.pop_back();
    g.rule.apply(*g.nav, g.entries);
    EXPECT_EQ(g.nav->lstOfExplicitSelectables.size(), 4u);  // three entries and B
    // Unlike the explicit list, which is filled afresh, the default list gains one item with each
    // apply().
    EXPECT_EQ(g.nav->lstOfDefaultSelectables.size(), 2u);
    // The second apply() reuses the component the first one added, so selecting an entry does not
    // scroll twice.
    EXPECT_EQ(g.entries[0]->object()->getComponents<SelectScrollObject>().size(), 1u);
}

TEST(TwoColumnGrid, ScreensNameTheirOwnTargetsForTheLeadingControl) {
    Grid g(3);
    engine::Selectable* selectAll = g.rule.right;
    // A target set here replaces the usual one, and null is a choice of its own, meaning no
    // neighbour. With three entries B would read "B E0 E2 E0"; left becomes R, up becomes none,
    // and the two targets left unset keep their usual entry.
    g.rule.leadingNeighbours.left = selectAll;
    g.rule.leadingNeighbours.up = nullptr;  // none
    g.rule.apply(*g.nav, g.entries);
    EXPECT_EQ(neighbours(g.rule.leading), "- E0 R E0");
}

TEST(TwoColumnGrid, AnEmptyListChangesNothing) {
    Grid g(0);
    // The rule returns before it touches anything, so even the leading control keeps its automatic
    // navigation.
    EXPECT_FALSE(g.rule.apply(*g.nav, g.entries));
    EXPECT_FALSE(g.nav->IsListLoaded);
    EXPECT_EQ(g.rule.leading->navigation.mode, engine::Navigation::Mode::Automatic);
}

TEST(GridRows, NumberRowsByColumnCount) {
    struct Case {
        int index, columns, row;
    };
    // Indexes count from 0 and rows from 1: index 2 of three columns gives 2 / 3 + 1 = 1, and
    // index 3 gives 2.
    for (const Case& c : {Case{0, 3, 1}, Case{2, 3, 1}, Case{3, 3, 2}, Case{4, 1, 5}})
        EXPECT_EQ(gridRowId(c.index, c.columns), c.row);
    // Seven entries in three columns fill two rows, and the seventh, alone in row 3, is not
    // counted. With one column each entry is a whole row.
    EXPECT_EQ(gridRowTotal(7, 3), 2);
    EXPECT_EQ(gridRowTotal(5, 1), 5);
}

}  // namespace
