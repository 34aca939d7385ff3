/*
 * Checks how text is measured, cut to a width and fed into layout, using a label whose font size
 * gives round numbers. The expected sizes follow from 11 units a character and 23 a line, so a
 * 110-unit width holds ten characters. The last label test swaps the measure held in the engine's
 * services and shows that layout then asks the new one. A separate test covers the screen's size
 * and safe area and needs no engine.
 */
#include "engine/ui/TextMeasure.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class TextMeasureTest : public UiFixture {
  protected:
    Text* text = nullptr;
    // The base set-up has to run first, because the label is placed on the canvas it provides.
    void SetUp() override {
        UiFixture::SetUp();
        text = rect(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 40}})
                   ->addComponent<Text>();
        text->fontSize = 20;  // 11 units a character, 23 a line
    }
};

TEST_F(TextMeasureTest, EstimateWrapsWordsAndCountsCharacters) {
    struct Case {
        const char* name;
        const char* content;
        float maxWidth;
        Vec2 expected;
    };
    // The width is that of the widest line, the height 23 times the lines. The word-wrap row gives
    // "abcd efgh" (9 x 11 = 99) and "ijk", so 46 high. The 25-letter word splits into 10, 10 and
    // 5. A final line break opens an empty third line, hence 69, while empty text has no height at
    // all.
    const Case cases[] = {
        {"empty", "", 110, {0, 0}},
        {"one line", "abc de", 110, {66, 23}},
        {"words wrap at ten characters", "abcd efgh ijk", 110, {99, 46}},
        {"a long word breaks inside", "abcdefghijklmnopqrstuvwxy", 110, {110, 69}},
        {"line breaks start paragraphs", "ab\ncdefg\n", 110, {55, 69}},
        {"three-byte letters count once", "\xE0\xA4\x95\xE0\xA4\xBE\xE0\xA4\xB2", 110, {33, 23}},
        {"no wrap", "abcd efgh ijk", TextMeasure::kNoWrap, {143, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->text = c.content;
        Vec2 m = TextMeasure::estimate(*text, c.maxWidth);
        EXPECT_NEAR(m.x, c.expected.x, 1e-3);
        EXPECT_NEAR(m.y, c.expected.y, 1e-3);
    }
}

TEST_F(TextMeasureTest, ALineTooWideIsCutAtAWholeCharacterAndEndsInAnEllipsis) {
    // 11 units a character: 110 units hold ten, nine and the ellipsis when cut.
    struct Case {
        const char* name;
        const char* content;
        const char* expected;
    };
    // The ellipsis takes one of the ten places, so a cut text keeps at most nine characters. In
    // the last row twelve letters of three bytes each become nine plus the ellipsis; counting
    // bytes would split a letter.
    const Case cases[] = {
        {"fits", "Mia", "Mia"},
        {"exactly ten", "abcdefghij", "abcdefghij"},
        {"cut", "Alexandra Catherine Rose", "Alexandra\u2026"},
        {"a blank before the cut goes", "Ann Marie Louise", "Ann Marie\u2026"},
        {"three-byte letters stay whole",
         "\u0915\u0940\u0930\u094D\u0924\u093F\u092E\u093E\u0928\u0902\u0926\u093E",
         "\u0915\u0940\u0930\u094D\u0924\u093F\u092E\u093E\u0928\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->text = c.content;
        EXPECT_EQ(TextMeasure::withEllipsis(engine, *text, 110), c.expected);
        EXPECT_EQ(text->text, c.content) << "the text itself is left as it was";
    }
}

TEST_F(TextMeasureTest, InstalledMeasureFeedsLayoutSizes) {
    text->text = "abcd efgh ijk";
    // The preferred width ignores wrapping: 13 characters x 11 = 143, although the rect is only
    // 110 wide.
    EXPECT_NEAR(layoutSizesOf(text->object(), RectAxis::Horizontal).preferred, 143, 1e-3);
    EXPECT_NEAR(layoutSizesOf(text->object(), RectAxis::Vertical).preferred, 46, 1e-3)
        << "wrapped at the rect's own width";

    auto measure = std::make_shared<TextMeasure>();
    // A negative start value cannot be mistaken for a width the layout passed in.
    float askedWidth = -1;
    measure->set([&](const Text& t, float maxWidth) {
        askedWidth = maxWidth;
        return Vec2{7, 9};
    });
    // Replaces the measure in use. The next vertical query must return the 9 from this function
    // and pass it the rect's width of 110.
    engine.services().set(measure);
    EXPECT_NEAR(layoutSizesOf(text->object(), RectAxis::Vertical).preferred, 9, 1e-3);
    EXPECT_NEAR(askedWidth, 110, 1e-3);
}

TEST(ScreenTest, ResizeNotifiesOnlyOnChangeAndSafeAreaDefaultsToWholeScreen) {
    Screen screen;
    int resized = 0;
    screen.onResize.join([&] { ++resized; });
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1920, 1080}));
    screen.setSize(1920, 1080);
    EXPECT_EQ(resized, 0);
    // The safe area has not been set yet, so it grows with the screen; after setSafeArea it is the
    // given rect.
    screen.setSize(2340, 1080);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 2340, 1080}));
    screen.setSafeArea({80, 0, 2180, 1080});
    EXPECT_EQ(screen.safeArea(), (Rect{80, 0, 2180, 1080}));
}

}  // namespace
