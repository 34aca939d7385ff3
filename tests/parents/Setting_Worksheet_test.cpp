#include "parents/Setting_Worksheet.h"

#include "engine/ui/CanvasGroup.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

// A sub-tab opened by a tap plays its entrance; the tab shown again shows the remembered
// sub-page fully at once, although its entrance was switched off while the tab was hidden.
TEST(Worksheets, TheRememberedSubPageShowsFullyWhenTheTabComesBack) {
    PanelRun m;
    m.boot();
    m.open(Tab::Worksheets);
    m.run(0.6);
    m.tap("ColoringPage");
    auto groups = [&] {
        return m.named("ColoringPagePage")->getComponentsInChildren<engine::CanvasGroup>();
    };
    ASSERT_EQ(groups().size(), 4u);
    EXPECT_LT(groups().back()->alpha, 1) << "the entrance is playing";
    m.run(1);
    EXPECT_FLOAT_EQ(groups().back()->alpha, 1);
    m.tap("tab_Home");
    m.run(0.6);
    m.tap("tab_Worksheets");
    EXPECT_EQ(m.named("WorkSheetPage"), nullptr);
    for (engine::CanvasGroup* g : groups()) {
        EXPECT_FLOAT_EQ(g->alpha, 1);
        EXPECT_FLOAT_EQ(g->object()->transform().localScale.x, 1);
    }
    // The open sub-tab tapped again: the click and the closed gate only.
    m.run(0.6);
    m.clearSounds();
    m.tap("ColoringPage");
    EXPECT_EQ(m.starts("ButtonClick"), 1);
    EXPECT_NE(m.named("ColoringPagePage"), nullptr);
}
