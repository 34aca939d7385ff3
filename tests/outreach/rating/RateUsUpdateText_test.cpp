#include "outreach/rating/RateUsUpdateText.h"

#include <gtest/gtest.h>

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/parents/PanelRun.h"

namespace {

// A rating text follows every language change: its text and font (Hindi's own); Hindi and
// Marathi give it an outline of its own colour, which stays when another language follows.
TEST(RateUsUpdateText, FollowsTheLanguageAndOutlinesDevanagari) {
    paneltest::PanelRun m;
    m.boot();
    ASSERT_NE(StackManager::Instance()->SpawnUIScreen("RateUsPopup"), nullptr);
    m.frame();
    engine::Object* title = m.at("RateUsPopup/Panel/Title");
    auto* text = title->getComponent<engine::Text>();
    const std::string ownFont = text->fontPath;
    struct Step {
        const char* code;
        bool ownFontType, outlined;  // a language with a font of its own (Hindi)
    };
    const Step steps[] = {
        {"EN", false, false}, {"HI", true, true}, {"DE", false, true}, {"MR", false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        LocaleManager::Instance()->ChangeLocale(s.code);
        EXPECT_EQ(text->text, LocaleManager::Instance()->GetTextFromID("txtStarRatingTitle"));
        EXPECT_FALSE(text->text.empty());
        EXPECT_EQ(text->fontPath == ownFont, !s.ownFontType);
        auto* outline = title->getComponent<engine::Outline>();
        EXPECT_EQ(outline && outline->enabled(), s.outlined);
        if (outline) {
            EXPECT_EQ(outline->effectColor, text->color);
            EXPECT_EQ(outline->effectDistance, engine::Vec2(0, 0));
        }
    }
    // An id without an entry empties the text.
    auto* localized = title->getComponent<RateUsUpdateText>();
    localized->txtID = "txtNoSuchText";
    localized->applyLocale(*LocaleManager::Instance()->currentLocale);
    EXPECT_EQ(text->text, "");
}

}  // namespace
