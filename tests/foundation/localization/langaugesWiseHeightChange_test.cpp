/*
 * Checks that a text box takes the height set for the current language once, in its start step,
 * and ignores later language changes. Each case changes the language first and then builds a new
 * text with the component.
 */
#include "foundation/localization/langaugesWiseHeightChange.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/foundation/localization/LocaleFixture.h"

namespace localetest {
namespace {

TEST_F(LocaleFixture, TextBoxTakesTheHeightOfTheLanguageAtItsStart) {
    struct Case {
        const char* code;
        float height;
        float lineSpacing;
    };
    engine::LogCapture quiet;  // most of these languages have no table in this fixture
    LocaleManager* m = boot();
    // The heights all differ, so a language reading another's field would fail. Hindi and Marathi
    // also reset the line spacing from 1.4 to 1; English and Italian have no field set here and
    // keep the authored 50.
    for (const Case& c : {Case{"HI", 101, 1}, Case{"MR", 102, 1}, Case{"DE", 103, 1.4f},
                          Case{"ES", 104, 1.4f}, Case{"FR", 105, 1.4f}, Case{"PT", 106, 1.4f},
                          Case{"RU", 50, 1.4f},  // -1: the authored height stays
                          Case{"EN", 50, 1.4f}, Case{"IT", 50, 1.4f}}) {
        m->ChangeLocale(c.code);
        engine::Text* t = text("Play");
        t->lineSpacing = 1.4f;
        t->object()->transform().sizeDelta = {300, 50};
        auto* h = t->object()->addComponent<langaugesWiseHeightChange>();
        h->HindiHeight = 101;
        h->MarthiHeight = 102;
        h->GermanHeight = 103;
        h->SpanishHeight = 104;
        h->FrenchHeight = 105;
        h->PortugueseHeight = 106;
        e->step(1.0 / 60);  // the start step

        EXPECT_EQ(t->object()->transform().sizeDelta.y, c.height) << c.code;
        EXPECT_EQ(t->object()->transform().sizeDelta.x, 300) << c.code;
        EXPECT_FLOAT_EQ(t->lineSpacing, c.lineSpacing) << c.code;

        // Were the change followed, the German box would go from 103 to Hindi's 101.
        m->ChangeLocale("HI");  // later changes are not followed
        e->step(1.0 / 60);
        EXPECT_EQ(t->object()->transform().sizeDelta.y, c.height) << c.code;
    }
}

}  // namespace
}  // namespace localetest
