/*
 * Turns font names and pieces of text into font files and laid-out lines through a real
 * FontLibrary, and checks the results. SetUp puts a Resources service over an empty temporary
 * folder into the engine before it creates the library; the tests then call findFont for paths or
 * layout for lines and widths. The expected font names are those of fonts installed on the
 * machine, so the outcome depends on the system as well as on the code.
 */
#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class FontLibraryTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    Engine engine;
    // Declared after the engine, so it is destroyed before the engine it was created from.
    std::unique_ptr<FontLibrary> fonts;

    void SetUp() override {
        engine.services().set(std::make_shared<Resources>(dir.path()));
        auto f = FontLibrary::create(engine);
        ASSERT_TRUE(f) << f.error().message;
        fonts = std::move(*f);
    }

    TextStyle style(int size, float wrap = TextStyle::kUnlimited) {
        TextStyle s;
        s.pixelSize = size;
        s.wrapWidth = wrap;
        return s;
    }
};

// The "(none)" lets a lookup that found nothing fail as a readable mismatch instead of
// dereferencing an empty optional.
std::string stem(const std::optional<std::filesystem::path>& p) {
    return p ? p->stem().string() : "(none)";
}

TEST_F(FontLibraryTest, FontsComeFromDataThenTheSystemThenTheLatinDefault) {
    auto system = fonts->findFont("Fonts/Lohit-Devanagari");
    ASSERT_TRUE(system) << "fonts-lohit-deva is installed by scripts/setup";
    EXPECT_EQ(system->parent_path().parent_path().parent_path(), "/usr/share/fonts");

    // A font the app ships wins over the system's.
    std::filesystem::create_directories(dir.path() / "Fonts");
    // The copy gets a name no system font has, so only the data folder can answer the next lookup.
    std::filesystem::copy_file(*system, dir.path() / "Fonts" / "Shipped.ttf");
    EXPECT_EQ(fonts->findFont("Fonts/Shipped"), dir.path() / "Fonts" / "Shipped.ttf");

    EXPECT_EQ(stem(fonts->findFont("")), "DejaVuSans");
    LogCapture log;
    EXPECT_EQ(stem(fonts->findFont("Fonts/Nope")), "DejaVuSans");
    EXPECT_EQ(stem(fonts->findFont("Fonts/Nope")), "DejaVuSans");
    EXPECT_EQ(log.errorCount(), 1) << "a missing font is logged once: " << log.text();
}

TEST_F(FontLibraryTest, HindiInALatinFontTakesTheDevanagariFont) {
    const TextLayout& hindi = fonts->layout("नमस्ते", style(20));
    EXPECT_EQ(hindi.fontFile.stem(), "Lohit-Devanagari");
    EXPECT_TRUE(hindi.devanagari);
    const TextLayout& latin = fonts->layout("Hello", style(20));
    EXPECT_EQ(latin.fontFile.stem(), "DejaVuSans");
    EXPECT_TRUE(fonts->shapes()) << "SDL_ttf is built with HarfBuzz";
}

TEST_F(FontLibraryTest, WrappingKeepsLinesInsideTheWidthAndLettersWhole) {
    struct Case {
        const char* text;
        float width;
        std::string joiner;  // what was between the lines
    };
    // The joiner is what wrapping removes: a break between words swallows the space, while a break
    // inside a word removes nothing.
    const Case cases[] = {
        {"one two three four five six", 70, " "},
        {"abcdefghijklmnopqrstuvwxyz", 50, ""},  // a word wider than the line breaks
        {"क्षत्रियों", 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout& l = fonts->layout(c.text, style(20, c.width));
        ASSERT_GT(l.lines.size(), 1u);
        std::string joined;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            EXPECT_LE(l.widths[i], c.width) << l.lines[i];
            joined += (i ? c.joiner : "") + l.lines[i];
            // No line starts with a vowel sign or virama: those belong to the letter before.
            const std::string& line = l.lines[i];
            ASSERT_FALSE(line.empty());
            if (line.size() >= 3 && static_cast<unsigned char>(line[0]) == 0xE0) {
                // Puts a three-byte UTF-8 character together: E0 A4 BF gives 0x0900 + 0x3F =
                // 0x093F, a vowel sign, which lies inside the refused range.
                unsigned cp = ((line[0] & 0x0F) << 12) | ((line[1] & 0x3F) << 6) | (line[2] & 0x3F);
                EXPECT_FALSE(cp >= 0x093A && cp <= 0x094F) << "line " << i << " starts with a sign";
            }
        }
        EXPECT_EQ(joined, c.text);
        EXPECT_FLOAT_EQ(l.size().y, l.lines.size() * l.lineAdvance);
    }
}

TEST_F(FontLibraryTest, TruncationDropsTheLinesThatDoNotFit) {
    TextStyle s = style(20, 40);
    const TextLayout& all = fonts->layout("aa bb cc dd", s);
    ASSERT_EQ(all.lines.size(), 4u);
    // Exactly two line heights, so this also checks that a line which just fits is kept.
    s.maxHeight = all.lineAdvance * 2;
    const TextLayout& cut = fonts->layout("aa bb cc dd", s);
    EXPECT_EQ(cut.lines, (std::vector<std::string>{"aa", "bb"})) << "a rect two lines high";
    // Less than the height of one line at 20 pixels, so the result is an empty list and not a
    // clipped first line.
    s.maxHeight = 10;
    EXPECT_TRUE(fonts->layout("aa bb cc dd", s).lines.empty()) << "not even one line fits";
}

}  // namespace

#endif
