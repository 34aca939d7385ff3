#include "foundation/screens/AdultAccess.h"

#include <gtest/gtest.h>

#include "tests/foundation/screens/ScreenFixture.h"

using screentest::ScreenFixture;

namespace {

TEST(AdultAccess, NothingIsCoveredUntilAGrant) {
    ScreenFixture f;
    f.stack->SpawnUIScreen("Setting_Panel");
    // The stack holds MainScreen and Setting_Panel, so 2 is one past the last index: nothing is
    // covered.
    EXPECT_EQ(AdultAccess::coveredFrom(), 2u);
    EXPECT_FALSE(AdultAccess::covers(f.placed("Setting_Panel")));
    EXPECT_FALSE(AdultAccess::allowsOutsideAction());
}

TEST(AdultAccess, CoversTheGrantedScreenAndWhatOpensAboveItUntilItCloses) {
    ScreenFixture f;
    engine::Object* below = f.stack->SpawnUIScreen("HelpPopup");
    engine::Object* granted = f.stack->SpawnUIScreen("QuitConformPopup");
    AdultAccess::grant(granted);
    engine::Object* above = f.stack->SpawnUIScreen("DeleteRhymes");
    f.frame();
    EXPECT_FALSE(AdultAccess::covers(below));
    EXPECT_TRUE(AdultAccess::covers(granted));
    EXPECT_TRUE(AdultAccess::covers(above));
    // The order is MainScreen 0, HelpPopup 1, QuitConformPopup 2, DeleteRhymes 3, so here 2 is the
    // granted screen.
    EXPECT_EQ(AdultAccess::coveredFrom(), 2u);
    EXPECT_TRUE(AdultAccess::allowsOutsideAction());

    f.stack->OnBackButtonPressed(true);  // the screen above closes: the grant stays
    EXPECT_TRUE(AdultAccess::covers(granted));
    f.stack->OnBackButtonPressed(true);  // the granted one closes: the access is over
    f.frame();
    // Only two screens are left, so the same 2 now lies past the end and covers nothing.
    EXPECT_EQ(AdultAccess::coveredFrom(), 2u);
    EXPECT_FALSE(AdultAccess::allowsOutsideAction());
}

TEST(AdultAccess, APlacedScreenShownAgainLaterNeedsANewGrant) {
    ScreenFixture f;
    engine::Object* panel = f.stack->SpawnUIScreen("Setting_Panel");
    AdultAccess::grant(panel);
    EXPECT_TRUE(AdultAccess::covers(panel));
    f.stack->OnBackButtonPressed(true);
    f.run(1.5);  // the full screen leaves the stack 1.2 s after the back step
    ASSERT_EQ(f.stackNames(), std::vector<std::string>{"MainScreen"});

    // A placed screen is hidden and not destroyed, so remembering the object alone would bring the
    // old grant back.
    f.stack->SpawnUIScreen("Setting_Panel");  // the same object, without the gate
    EXPECT_FALSE(AdultAccess::covers(panel));
    EXPECT_FALSE(AdultAccess::allowsOutsideAction());
}

TEST(AdultAccess, AnActionGrantLastsItsSecondsOfRealTime) {
    ScreenFixture f;
    AdultAccess::grantAction(1.0);
    f.run(0.9);
    EXPECT_TRUE(AdultAccess::allowsOutsideAction());
    // 0.9 s and 0.2 s make 1.1 s, past the granted 1.0 s.
    f.run(0.2);
    EXPECT_FALSE(AdultAccess::allowsOutsideAction());
    EXPECT_EQ(AdultAccess::coveredFrom(), 1u);  // it covers no screen
}

// A screen gives way to the next only while it is the top: a popup that opened over it
// meanwhile (a download's notice over the rhyme settings) is not closed in its place, and
// nothing opens over it.
TEST(AdultAccess, AScreenNoLongerOnTopIsNotReplaced) {
    ScreenFixture f;
    engine::Object* closing = f.stack->SpawnUIScreen("HelpPopup");
    AdultAccess::grant(closing);
    f.stack->SpawnUIScreen("QuitConformPopup");
    f.frame();
    EXPECT_EQ(AdultAccess::replaceTop(closing, "DeleteRhymes"), nullptr);
    f.frame();
    EXPECT_EQ(f.stack->GetPeekScreenName(), "QuitConformPopup");
    EXPECT_EQ(f.stackNames(),
              (std::vector<std::string>{"MainScreen", "HelpPopup", "QuitConformPopup"}));

    // On top, it gives way and the access passes on.
    f.stack->OnBackButtonPressed(true);
    f.frame();
    engine::Object* opened = AdultAccess::replaceTop(closing, "DeleteRhymes");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(f.stack->GetPeekScreenName(), "DeleteRhymes");
    EXPECT_TRUE(AdultAccess::covers(opened));
}

}  // namespace
