/*
 * Checks that selecting a list entry through the event system scrolls its list to the entry's row.
 * ScrollList puts a tall list into the main menu, boots the stage and joins one entry to the
 * scroll view and content by hand. A test then sets the entry's row and row total, selects it and
 * reads the scroll position, where 1 is the start and 0 the bottom.
 */
#include "foundation/keyboard/SelectScrollObject.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/foundation/keyboard/KeyboardFixture.h"

namespace {

using keyboardtest::KeyboardFixture;

// A tall list: a viewport 200 high, its content 1000 high and scrolled to the bottom.
struct ScrollList : KeyboardFixture {
    engine::ScrollRect* scroll = nullptr;
    engine::Object* content = nullptr;
    SelectScrollObject* entry = nullptr;

    ScrollList() {
        mainScreenBody = R"(<Object name="View" size="300,200">
            <ScrollRect content="UICanvas/MainScreen/View/Content" horizontal="false"
                        movementType="Unrestricted"/>
            <Object name="Content" anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" size="0,1000">
              <Object name="Entry" size="100,50"><Image/><Button/></Object>
            </Object>
          </Object>)";
        boot();
        scroll = find("UICanvas/MainScreen/View")->getComponent<engine::ScrollRect>();
        content = find("UICanvas/MainScreen/View/Content");
        entry = find("UICanvas/MainScreen/View/Content/Entry")->addComponent<SelectScrollObject>();
        entry->itemScrollbar = scroll;
        entry->ScrollContent = content;
        // Starts at the bottom, so a position of 1 or 0.25 afterwards can only come from the
        // selection.
        scroll->setVerticalNormalizedPosition(0);
    }
};

TEST(SelectScrollObject, SelectingAnEntryScrollsItsRowIntoView) {
    // The position is 1 - row / total: row 3 of 4 gives 0.25, and row 4 of 4 gives 0, the bottom.
    struct Case {
        float row, total, position;
    };
    // A list without whole rows (total 0) goes to its start rather than to no position at all.
    for (const Case& c : {Case{3, 4, 0.25f}, Case{4, 4, 0}, Case{3, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.row) + " of " + std::to_string(c.total));
        ScrollList l;
        l.entry->Row_ID = c.row;
        l.entry->TotalNoOFRow = c.total;
        engine::EventSystem::current(l.e)->setSelectedGameObject(l.entry->object());
        EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), c.position, 1e-4);
    }
}

TEST(SelectScrollObject, AnEntryOfTheFirstTwoRowsPutsTheListBackAtItsStart) {
    // By the formula for later rows, 1 and 2 of 5 would give 0.8 and 0.6. The first two rows go
    // fully to the start instead, with the content back at 0,0.
    for (float row : {1.0f, 2.0f}) {
        ScrollList l;
        l.entry->Row_ID = row;
        l.entry->TotalNoOFRow = 5;
        engine::EventSystem::current(l.e)->setSelectedGameObject(l.entry->object());
        EXPECT_EQ(l.content->transform().anchoredPosition, (engine::Vec2{0, 0}));
        EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 1, 1e-4);
    }
}

}  // namespace
