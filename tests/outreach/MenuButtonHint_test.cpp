#include "outreach/MenuButtonHint.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "shell/IntialHelpController.h"
#include "shell/ParentSectionScript.h"
#include "tests/parents/PanelRun.h"

namespace {

using engine::KeyCode;

constexpr const char* kMoreAppsHint = "MoreAppsInitialHelpPopup";
constexpr const char* kFollowUsHint = "FollowUsInitialHelpPopup";
constexpr const char* kWalkOn = "CharacterIntro: walk-on";

// The shipped main stage on launch 2 of a home whose help pages were seen: the first-run help
// opens the other-apps hint over the menu. The follow-us hint, which nothing opens, is opened
// here as its help step would.
struct HintRun : paneltest::PanelRun {
    explicit HintRun(const std::string& hint) {
        EXPECT_TRUE(store.prefs->setInt("CurrentLaunchCountForInitalHelp", 1));
        EXPECT_TRUE(store.prefs->setInt("AppLaunchCountForHelp", hint == kMoreAppsHint ? 2 : 3));
        boot();
        if (hint == kFollowUsHint) IntialHelpController::Instance()->InvokeFollowUsInitialHelp();
        run(0.2);
    }
    engine::Object* pointed(const std::string& hint) {
        return hint == kMoreAppsHint ? menu->MoreAppButton.get() : menu->buttonSettings.get();
    }
    bool lifted(engine::Object* button) {
        auto* canvas = button->getComponent<engine::Canvas>();
        return canvas->overrideSorting && canvas->sortingOrder == 5 &&
               !button->getComponent<engine::Selectable>()->interactable();
    }
    bool putBack(engine::Object* button) {
        auto* canvas = button->getComponent<engine::Canvas>();
        return !canvas->overrideSorting && canvas->sortingOrder == 1 &&
               button->getComponent<engine::Selectable>()->interactable();
    }
    void typeAnswer() {
        ParentSectionScript* gate = ParentSectionScript::Instance->get();
        ASSERT_NE(gate, nullptr);
        for (int d : gate->challenge()) key(KeyCode(int(KeyCode::Alpha0) + d));
    }
};

}  // namespace

// While a hint is up its menu button draws over the dark layer and takes no taps, and the
// menu's characters wait. "Show me" puts the button back and leads through the parental gate:
// the other-apps hint to the Kids' apps tab, the follow-us hint to the settings' home tab.
TEST(MenuButtonHint, ShowMeLeadsThroughTheGateToTheButtonsTab) {
    struct Case {
        const char* hint;
        const char* tab;
    };
    for (const Case& c : {Case{kMoreAppsHint, "KidsApp"}, Case{kFollowUsHint, "Home"}}) {
        SCOPED_TRACE(c.hint);
        HintRun r(c.hint);
        ASSERT_EQ(r.top(), c.hint);
        engine::Object* button = r.pointed(c.hint);
        EXPECT_TRUE(r.lifted(button));
        r.run(6);
        EXPECT_FALSE(r.logSays(kWalkOn));

        r.tap(std::string(c.hint) + "/Panel/btn_ShowMe");
        EXPECT_EQ(r.top(), "ParentSectionPopUp");
        EXPECT_TRUE(r.putBack(button));
        r.run(0.6);
        r.typeAnswer();
        r.run(1.0);
        EXPECT_EQ(r.top(), "Setting_Panel");
        EXPECT_TRUE(r.logSays(std::string("selectDisplayTab : ") + c.tab));
    }
}

// However the other-apps hint goes (its close button or the back key), the button is put back
// and the menu's characters carry on: the first walk-on follows 4 s later.
TEST(MenuButtonHint, ClosingPutsTheButtonBackAndTheCharactersCarryOn) {
    for (const char* way : {"close button", "back key"}) {
        SCOPED_TRACE(way);
        HintRun r(kMoreAppsHint);
        ASSERT_EQ(r.top(), kMoreAppsHint);
        if (std::string(way) == "close button")
            r.tap(std::string(kMoreAppsHint) + "/Panel/btn_Close");
        else
            r.pressBack();
        EXPECT_EQ(r.top(), "MainScreen");
        EXPECT_TRUE(r.putBack(r.menu->MoreAppButton.get()));
        r.run(5);
        EXPECT_TRUE(r.logSays(kWalkOn));
    }
}
