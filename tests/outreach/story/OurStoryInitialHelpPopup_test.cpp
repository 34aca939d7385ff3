/*
 * Checks the hint that points a user to the story button on the main menu, and the story screen
 * opened from the first-run help pages. While the hint is up, the menu's button is drawn above it
 * but cannot be pressed; each tested way of closing must undo both. Stored launch counts, written
 * before the boot, decide which popup the menu shows.
 */
#include "outreach/story/OurStoryInitialHelpPopup.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Selectable.h"
#include "tests/outreach/story/StoryScreenRun.h"

namespace {

using storytest::StoryScreenRun;

// Goes through the main screen's instance, so call it only after boot() has brought the menu up.
engine::Object* storyButton() {
    return MainScreen::Instance->get()->WhyItsFreeButton.get();
}
bool storyButtonPressable() {
    return storyButton()->getComponent<engine::Selectable>()->interactable();
}

// The fifth launch of a home whose first-run help is done: the story hint opens 0.5 s after
// the menu shows.
void bootFifthLaunch(StoryScreenRun& r) {
    // Four launches are stored, and the boot below makes the fifth. Both counts have to be in
    // place before it.
    ASSERT_TRUE(r.store.prefs->setInt("CurrentLaunchCountForInitalHelp", 4));
    ASSERT_TRUE(r.store.prefs->setInt("AppLaunchCountForHelp", 3));
    r.boot();
    r.run(1.0);
    ASSERT_EQ(r.top(), "OurStoryInitialHelpPopup");
}

TEST(OurStoryHint, TheFifthLaunchLiftsTheStoryButtonOverTheHint) {
    StoryScreenRun r;
    bootFifthLaunch(r);
    EXPECT_EQ(r.pref("AppLaunchCountForOurHelpStory"), 1);
    // The raised order takes effect only with overrideSorting on, so both are checked. The button
    // stands out over the hint, yet a press on it must do nothing.
    EXPECT_EQ(r.canvasOrder(storyButton()), 5);
    EXPECT_TRUE(storyButton()->getComponent<engine::Canvas>()->overrideSorting);
    EXPECT_FALSE(storyButtonPressable());
    EXPECT_FALSE(r.shown(r.named("completeHelpText", StackManager::Instance()->PeekScreen())));
}

TEST(OurStoryHint, EveryWayOfClosingGivesTheButtonBack) {
    struct Case {
        const char* name;
        std::function<void(StoryScreenRun&)> close;
        const char* after;
    };
    const Case cases[] = {
        {"close button",
         [](StoryScreenRun& r) { r.tap("OurStoryInitialHelpPopup/Panel/Window/btnClose"); },
         "MainScreen"},
        {"back key", [](StoryScreenRun& r) { r.pressBack(); }, "MainScreen"},
        {"show me",
         [](StoryScreenRun& r) { r.tap("OurStoryInitialHelpPopup/Panel/Window/btn_OurStory"); },
         "OurStoryScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryScreenRun r;
        bootFifthLaunch(r);
        c.close(r);
        r.run(0.6);
        EXPECT_EQ(r.top(), c.after);
        // Order 1 without the override is the button's normal state. Leaving 5 behind would keep
        // it drawn above later popups, and leaving it unpressable would shut off the story from
        // the menu.
        EXPECT_EQ(r.canvasOrder(storyButton()), 1);
        EXPECT_FALSE(storyButton()->getComponent<engine::Canvas>()->overrideSorting);
        EXPECT_TRUE(storyButtonPressable());
    }
}

TEST(OurStoryHint, TheHelpPagesOpenTheStoryOverThemselvesAndGetItBackOnClosing) {
    StoryScreenRun r;
    // With this flag at 0 the boot leads to the first-run help instead of the plain menu.
    ASSERT_TRUE(r.store.prefs->setInt("IsSystemLanguageDetectFlowShow", 0));
    r.boot();
    r.run(1.0);
    ASSERT_EQ(r.top(), "changeLanguageInitialHelpPopup");
    // Offline the screen does not set the flag itself: only the help's opener does.
    r.offline();
    r.tap("changeLanguageInitialHelpPopup/ScreenContainer/Screen-2/Panel/btn_OurStory");
    r.run(0.5);
    ASSERT_NE(r.story(), nullptr);
    EXPECT_TRUE(r.story()->isCalledFromOther);
    EXPECT_EQ(r.story()->currentPageCount, 1);  // so the video page is offered
    // The story screen needs its raised order here, or the help popup it was opened from could
    // cover it.
    EXPECT_EQ(r.canvasOrder(r.screen()), 8);
    r.run(0.5);  // the help page's own change holds the gate 0.8 s
    r.tap(r.part("btnClose"));
    r.run(1.0);
    EXPECT_EQ(r.story(), nullptr);
    EXPECT_EQ(r.top(), "changeLanguageInitialHelpPopup");
}

}  // namespace
