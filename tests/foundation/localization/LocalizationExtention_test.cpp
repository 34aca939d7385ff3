/*
 * Checks the helpers that put a table text into a text component by id, with and without
 * placeholder filling. What matters is what they leave behind: the shown text, and the txtID on a
 * LocaleText_uGUI beside it, which decides whether a later refresh may overwrite that text.
 */
#include "foundation/localization/LocalizationExtention.h"

#include <gtest/gtest.h>

#include "foundation/localization/LocaleText_uGUI.h"
#include "tests/foundation/localization/LocaleFixture.h"

namespace localetest {
namespace {

TEST_F(LocaleFixture, SetTextWithIdKeepsTheTextWhenTheIdHasNoneAndEmptiesItForAt) {
    boot();
    struct Case {
        const char* id;
        const char* expected;
    };
    for (const Case& c : {Case{"txt_play", "Play"}, Case{"txt_deep", "Found at depth"},
                          Case{"txt_missing", "authored"}, Case{"txt_empty", "authored"},
                          Case{"", "authored"}, Case{"txt_at", ""}}) {
        // A fresh text for each case, so "authored" can only come from this line and not from an
        // earlier case.
        engine::Text* t = text("authored");
        LocalizationExtention::setTextWithID(t, c.id);
        EXPECT_EQ(t->text, c.expected) << c.id;
    }
}

// The English question holds "###" twice, and both become "Asha". An "@" entry is shown as it
// stands here, whereas setTextWithID turns it into an empty text.
TEST_F(LocaleFixture, FormattedTextFillsEveryPlaceholderAndHasNoAtRule) {
    boot();
    engine::Text* t = text("authored");
    LocalizationExtention::setFormattedTextWithID(t, "txtDeleteProfileConfirm", {"###", "Asha"});
    EXPECT_EQ(t->text, "Delete Asha? All of Asha's settings go.");

    LocalizationExtention::setFormattedTextWithID(t, "txt_at", {"###", "Asha"});
    EXPECT_EQ(t->text, "@");
    // An id without a text changes nothing, so the "@" from the previous call is still there.
    LocalizationExtention::setFormattedTextWithID(t, "txt_missing", {"###", "Asha"});
    EXPECT_EQ(t->text, "@");
}

TEST_F(LocaleFixture, OnlySetTextWithIdRecordsTheIdOnTheLocalizedText) {
    boot();
    engine::Text* t = text("authored");
    auto* localized = t->object()->addComponent<LocaleText_uGUI>();
    // An id that finds no text is not recorded either, so a later refresh will not look for it.
    LocalizationExtention::setTextWithID(t, "txt_missing");
    EXPECT_EQ(LocalizationExtention::GetTextID(t), "");
    LocalizationExtention::setTextWithID(t, "txt_play");
    EXPECT_EQ(localized->txtID, "txt_play");
    // Filling placeholders clears the recorded id. Otherwise the next refresh would fetch the raw
    // table text again and undo the filling.
    LocalizationExtention::setFormattedTextWithID(t, "txtDeleteProfileConfirm", {"###", "Asha"});
    EXPECT_EQ(localized->txtID, "");
}

// The deletion question carries its id in the template. Once filled with the child's name, showing
// it again or a language change must not bring back the raw "###".
TEST_F(LocaleFixture, FilledQuestionSurvivesARefresh) {
    LocaleManager* m = boot();
    engine::Text* t = text("");
    engine::Object* popup = t->object();
    popup->setActive(false);
    popup->addComponent<LocaleText_uGUI>()->txtID = "txtDeleteProfileConfirm";
    popup->setActive(true);
    ASSERT_EQ(t->text, "Delete ###? All of ###'s settings go.");

    LocalizationExtention::setFormattedTextWithID(t, "txtDeleteProfileConfirm", {"###", "Asha"});
    // Hiding and showing is one trigger for a refresh, and ChangeLocale below is the other, even
    // though English is already the current language.
    popup->setActive(false);
    popup->setActive(true);
    m->ChangeLocale("EN");

    EXPECT_EQ(t->text, "Delete Asha? All of Asha's settings go.");
}

// boot() is deliberately not called, so the helpers run with no LocaleManager: the text stays and
// the lookup returns an empty string.
TEST_F(LocaleFixture, WithoutTheServiceTextsStayAsAuthored) {
    engine::Text* t = text("authored");
    LocalizationExtention::setTextWithID(t, "txt_play");
    EXPECT_EQ(t->text, "authored");
    EXPECT_EQ(LocalizationExtention::GetTextFromID("txt_play"), "");
    LocalizationExtention::setTextWithID(nullptr, "txt_play");  // no text: nothing to do
}

}  // namespace
}  // namespace localetest
