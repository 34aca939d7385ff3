/*
 * Checks how a localized text follows the current language: its wording, its font and the outline
 * that some languages add. The tests in LocaleTextTest boot the service, build a text through
 * localized() and compare the result, in some cases again after ChangeLocale or after hiding and
 * showing the object. The final test takes the same components from stage XML instead, so it also
 * covers the binding of attributes to fields.
 */
#include "foundation/localization/LocaleText_uGUI.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiTypes.h"
#include "foundation/localization/LocalizationTypes.h"
#include "tests/foundation/localization/LocaleFixture.h"

namespace localetest {
namespace {

class LocaleTextTest : public LocaleFixture {
  protected:
    // A text as a template builds it: the text first, then its localizer, then shown.
    engine::Text* localized(const std::string& authored, const std::string& id = "") {
        // The blue of 0.6 is what the Hindi test later expects to find in the outline's colour.
        engine::Text* t = text(authored);
        t->color = {0.2f, 0.4f, 0.6f, 1};
        engine::Object* o = t->object();
        // Inactive while the localizer is added, so txtID is already set when the object is shown
        // and the localizer first acts on it.
        o->setActive(false);
        o->addComponent<LocaleText_uGUI>()->txtID = id;
        o->setActive(true);
        return t;
    }
    static LocaleText_uGUI* localizer(engine::Text* t) {
        return t->object()->getComponent<LocaleText_uGUI>();
    }
};

// With no id given, the localizer works back from the authored text. "play" matches the English
// "Play" despite the case, fills in txt_play and then shows the table's spelling.
TEST_F(LocaleTextTest, AuthoredEnglishTextFindsItsId) {
    boot();
    engine::Text* t = localized("play");
    EXPECT_EQ(localizer(t)->txtID, "txt_play");
    EXPECT_EQ(t->text, "Play");
    EXPECT_EQ(t->fontPath, "Fonts/Own");
    EXPECT_EQ(t->object()->getComponent<engine::Outline>(), nullptr);
}

TEST_F(LocaleTextTest, HindiGivesTheDevanagariFontAndAnOutline) {
    // Has to come before boot(), where the service picks its language from the device.
    device->language = "Hindi";
    boot();
    engine::Text* t = localized("", "txt_play");
    EXPECT_EQ(t->text, "Play हिन्दी");
    EXPECT_EQ(t->fontPath, "Fonts/Lohit-Devanagari");
    auto* outline = t->object()->getComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectDistance.x, 0);
    EXPECT_EQ(outline->effectDistance.y, 0);
    EXPECT_FLOAT_EQ(outline->effectColor.b, 0.6f);
}

TEST_F(LocaleTextTest, MarathiKeepsItsOwnFontButGetsAnOutlineThatStays) {
    LocaleManager* m = boot();
    engine::Text* t = localized("", "txt_play");
    auto* existing = t->object()->addComponent<engine::Outline>();
    // Disabled on purpose: the localizer must switch this outline back on rather than add a second
    // one, which the count of 1 below confirms.
    existing->setEnabled(false);

    m->ChangeLocale("MR");
    EXPECT_EQ(t->text, "Play मराठी");
    EXPECT_EQ(t->fontPath, "Fonts/Own");
    EXPECT_TRUE(existing->enabled());
    EXPECT_EQ(t->object()->getComponents<engine::Outline>().size(), 1u);

    // Hindi replaces the font, so returning to English proves that the text's own font was
    // remembered. The outline stays enabled although English alone would not add one.
    m->ChangeLocale("HI");
    EXPECT_EQ(t->fontPath, "Fonts/Lohit-Devanagari");
    m->ChangeLocale("EN");
    EXPECT_EQ(t->fontPath, "Fonts/Own");
    EXPECT_TRUE(existing->enabled());
}

TEST_F(LocaleTextTest, FollowsLanguageChangesOnlyWhileShown) {
    LocaleManager* m = boot();
    engine::Text* shown = localized("", "txt_play");
    engine::Text* hidden = localized("", "txt_play");
    // A hidden text misses the change to French and keeps "Play"; showing it again is what brings
    // it up to date.
    hidden->object()->setActive(false);

    m->ChangeLocale("FR");
    EXPECT_EQ(shown->text, "Play Français");
    EXPECT_EQ(hidden->text, "Play");

    hidden->object()->setActive(true);
    EXPECT_EQ(hidden->text, "Play Français");
}

TEST_F(LocaleTextTest, MissingFontLeavesHindiTextsInTheirOwnFont) {
    remove("Fonts/Lohit-Devanagari.ttf");
    device->language = "Hindi";
    boot();
    engine::Text* t = localized("", "txt_play");
    EXPECT_EQ(t->text, "Play हिन्दी");
    EXPECT_EQ(t->fontPath, "Fonts/Own");
}

}  // namespace
}  // namespace localetest

namespace localetest {
namespace {

// The service and the texts as a stage places them: fields bound from the template's attributes.
TEST_F(LocaleFixture, StagePlacedServiceAndTextsTakeTheirTemplateFields) {
    // The element names in the stage XML resolve through this registry, so both registrations
    // precede loadStage.
    engine::registerUiTypes(e->registry());
    registerLocalizationTypes(e->registry());
    std::map<std::string, std::string> files = {
        {"Stages/Main", R"(<Stage>
  <Object name="Services">
    <LocaleManager CheckSystemLanguageOnFirstLauchOnly="true" InGameFonts="Hindi=Fonts/Lohit-Devanagari"/>
  </Object>
  <Object name="Label"><Text text="Play" font="Fonts/Own"/><LocaleText_uGUI txtID="txt_play"/></Object>
  <Object name="Title" size="300,50">
    <Text text="kept"/><LocaleText_uGUI txtID="txt_deep"/><langaugesWiseHeightChange HindiHeight="80"/>
  </Object>
</Stage>)"},
        {"Stages/Broken",
         R"(<Stage><Object name="S"><LocaleManager InGameFonts="Hindi"/></Object></Stage>)"}};
    // The lambda holds `files` by reference, so the map must outlive both loads below.
    e->templates().setTextLoader([&](std::string_view p) -> engine::Result<std::string> {
        auto found = files.find(std::string(p));
        if (found == files.end()) return engine::Error{"no file"};
        return found->second;
    });
    device->language = "Hindi";

    ASSERT_TRUE(e->templates().loadStage("Stages/Main"));
    // The height change is applied in the start step, so the stage needs one step before the size
    // is checked.
    e->step(1.0 / 60);

    EXPECT_EQ(prefs->getInt("isFirstLaunch"), 1);
    auto* label = e->stage().find("Label")->getComponent<engine::Text>();
    EXPECT_EQ(label->text, "Play हिन्दी");
    EXPECT_EQ(label->fontPath, "Fonts/Lohit-Devanagari");
    engine::Object* title = e->stage().find("Title");
    EXPECT_EQ(title->getComponent<engine::Text>()->text, "kept");  // no Hindi text for its id
    // HindiHeight="80" replaces the 50 authored in size="300,50".
    EXPECT_EQ(title->transform().sizeDelta.y, 80);

    // An InGameFonts entry without "=" and a path makes the whole stage fail to load; the capture
    // holds what is logged meanwhile.
    engine::LogCapture log;
    EXPECT_FALSE(e->templates().loadStage("Stages/Broken"));
}

}  // namespace
}  // namespace localetest
