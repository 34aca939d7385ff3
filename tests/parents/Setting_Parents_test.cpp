#include "parents/Setting_Parents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "tests/parents/PanelRun.h"

using paneltest::PanelRun;
using Tab = Setting_Panel_New::ScreenList;

namespace {

bool apart(engine::Rect a, engine::Rect b) {
    return a.max().x <= b.x || b.max().x <= a.x || a.max().y <= b.y || b.max().y <= a.y;
}

}  // namespace

// The parents' apps page on every screen shape, the nearly square one with its taller grid
// included: every icon on the screen, none over the quick facts, their page dots or a share
// button, so the facts can be read and every button tapped or reached by the arrows.
TEST(ParentsAppsPage, TheGridLeavesTheFactsAndShareButtonsFreeOnEveryScreenShape) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c :
         {Case{"16:9", 1280, 720}, Case{"4:3", 1024, 768}, Case{"2:1", 1440, 720}}) {
        SCOPED_TRACE(c.name);
        PanelRun m;
        engine::ScreenMetrics metrics;
        metrics.width = c.width;
        metrics.height = c.height;
        m.e.services().set(std::make_shared<engine::Screen>(metrics));
        m.boot();
        m.open(Tab::ParentApps);
        m.run(1);
        engine::Object* page = m.named("Main_ParentApps");
        ASSERT_NE(page, nullptr);
        engine::Object* grid = page->find("Scroll/Viewport/Grid");
        ASSERT_NE(grid, nullptr);
        ASSERT_FALSE(grid->children().empty());

        std::vector<engine::Object*> others = {page->find("QuickFacts/Viewport"),
                                               page->find("QuickFacts/Dots")};
        for (auto* b : page->find("SharePulse")->getComponentsInChildren<engine::Button>())
            others.push_back(b->object());
        ASSERT_EQ(others.size(), 5u);
        const engine::Rect screen{0, 0, float(c.width), float(c.height)};
        for (engine::Object* icon : grid->children()) {
            const engine::Rect r = engine::screenRect(icon);
            EXPECT_TRUE(screen.contains(r.min()) && screen.contains(r.max()))
                << icon->name() << " is cut off";
            for (engine::Object* o : others) {
                ASSERT_NE(o, nullptr);
                EXPECT_TRUE(apart(r, engine::screenRect(o)))
                    << icon->name() << " lies over " << o->name();
            }
        }
    }
}
