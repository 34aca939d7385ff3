#include "outreach/rating/OSWiseReviewTextUpdate.h"

#include <gtest/gtest.h>

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/parents/PanelRun.h"

namespace {

// In English the review message names the app store; in other languages it is the plain one.
// Hindi outlines it in its own colour, and English takes that outline off again.
TEST(OSWiseReviewTextUpdate, EnglishShowsTheStoreTextOtherLanguagesThePlainOne) {
    paneltest::PanelRun m;
    m.boot();
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("ReviewAndRatePopup"), nullptr);
    m.frame();
    engine::Object* message = m.at("ReviewAndRatePopup/Panel/Message");
    auto* text = message->getComponent<engine::Text>();
    LocaleManager* locales = LocaleManager::Instance();
    struct Step {
        const char* code;
        const char* id;
        bool outlined;
    };
    const Step steps[] = {{"EN", "txtReviewStoreMessage", false},
                          {"HI", "txtReviewOtherMessage", true},
                          {"DE", "txtReviewOtherMessage", false},
                          {"MR", "txtReviewOtherMessage", true},
                          {"EN", "txtReviewStoreMessage", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        locales->ChangeLocale(s.code);
        EXPECT_EQ(text->text, locales->GetTextFromID(s.id));
        auto* outline = message->getComponent<engine::Outline>();
        EXPECT_EQ(outline && outline->enabled(), s.outlined);
    }
    EXPECT_NE(locales->GetTextFromID("txtReviewStoreMessage"),
              locales->GetTextFromID("txtReviewOtherMessage"));
}

}  // namespace
