#include "parents/QuickFactsScrollManager.h"

#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

// The carousel of three pages: forward at 3 s and 8 s, home in one move at 13 s, on at 18 s.
TEST(QuickFacts, TheCarouselAdvancesEveryFiveSecondsAndReturnsHome) {
    PanelRun m;
    m.boot();
    m.open(Tab::ParentApps);
    auto* facts =
        m.named("Content", m.named("QuickFacts"))->getComponent<QuickFactsScrollManager>();
    ASSERT_NE(facts, nullptr);
    ASSERT_EQ(facts->pageCount(), 3);
    auto x = [&] { return facts->object()->transform().anchoredPosition.x; };
    struct Step {
        double at;
        int page;
        float x;
    };
    const double start = m.now();
    for (Step s : {Step{2.9, 0, 0}, Step{3.8, 1, -727}, Step{8.8, 2, -1454}, Step{13.6, 0, 0},
                   Step{18.8, 1, -727}}) {
        m.runTo(start + s.at);
        EXPECT_EQ(facts->circleEnableCount, s.page) << s.at;
        EXPECT_NEAR(x(), s.x, 1) << s.at;
    }
}

TEST(QuickFacts, ADragTurnsOnePageAndLocksInputForASecond) {
    PanelRun m;
    m.boot();
    m.open(Tab::ParentApps);
    auto* facts =
        m.named("Content", m.named("QuickFacts"))->getComponent<QuickFactsScrollManager>();
    m.run(4);  // on page 1
    engine::PointerEventData down;
    down.position = {500, 300};
    facts->onBeginDrag(down);
    engine::PointerEventData move;
    move.position = {560, 300};
    facts->onDrag(move);
    EXPECT_FALSE(InputController::canInput());
    m.run(0.8);
    EXPECT_EQ(facts->circleEnableCount, 0);
    EXPECT_NEAR(facts->object()->transform().anchoredPosition.x, 0, 1);
    // The automatic course goes on forward from page 0, 5 s after the drag.
    m.run(4.5);
    EXPECT_EQ(facts->circleEnableCount, 1);
}
