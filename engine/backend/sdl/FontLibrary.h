#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

struct SDL_Surface;

namespace engine {

class Engine;

// How a text is set: the font the app names, its size on screen and where lines break.
struct TextStyle {
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    std::string fontPath;  // a resource path under data/ ("Fonts/Lohit-Devanagari"); empty: Latin
    int pixelSize = 14;
    float lineSpacing = 1;
    float wrapWidth = kUnlimited;  // pixels; unlimited: a line per paragraph
    float maxHeight = kUnlimited;  // lines that do not fit are dropped
    float alignment = 0;           // of each line: 0 left, 0.5 centre, 1 right
};

// A text broken into lines with one font.
struct TextLayout {
    std::filesystem::path fontFile;  // empty when no font could be found
    int pixelSize = 0;
    bool devanagari = false;
    std::vector<std::string> lines;
    std::vector<int> widths;
    float lineAdvance = 0;  // pixels from one line's top to the next
    int lineHeight = 0;     // of one line

    // Widest line × lines (canvas units when the size was given in canvas units).
    Vec2 size() const;
};

// The app's fonts through SDL_ttf, shaped with HarfBuzz. A font path is looked up as a resource
// under data/ first, then as a system font of the same name; a text with Devanagari letters that
// its font cannot show takes the Devanagari font, so Hindi never comes out as empty boxes.
class FontLibrary {
  public:
    static constexpr const char* kLatinFont = "Fonts/DejaVuSans";
    static constexpr const char* kDevanagariFont = "Fonts/Lohit-Devanagari";

    // Starts SDL_ttf; an error when it cannot start.
    static Result<std::unique_ptr<FontLibrary>> create(Engine& engine);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file a font path names; none when neither data/ nor the system has it.
    std::optional<std::filesystem::path> findFont(const std::string& fontPath);

    // Cached by text and style; entries not used for a while are dropped at endFrame.
    const TextLayout& layout(std::string_view text, const TextStyle& style);
    Vec2 measure(std::string_view text, const TextStyle& style) {
        return layout(text, style).size();
    }
    // The lines in white on transparent, each aligned in the widest line's width (the colour is
    // applied when drawing); null for a layout without lines. The caller frees the surface.
    SDL_Surface* render(const TextLayout& layout, float alignment);

    // Whether SDL_ttf was built with HarfBuzz (without it Devanagari is not shaped).
    bool shapes() const { return shapes_; }
    void endFrame();

  private:
    explicit FontLibrary(Engine& engine);

    struct Face;
    Face* face(const std::filesystem::path& file, int pixelSize);
    std::optional<std::filesystem::path> defaultFont(const char* resourcePath);
    std::optional<std::filesystem::path> systemFont(const std::string& stem);
    TextLayout makeLayout(std::string_view text, const TextStyle& style);

    Engine& engine_;
    bool shapes_ = true;
    std::map<std::string, std::unique_ptr<Face>> faces_;  // by file and size
    std::map<std::string, std::optional<std::filesystem::path>> found_;
    std::optional<std::map<std::string, std::filesystem::path>> systemFonts_;  // by stem
    struct CachedLayout {
        TextLayout layout;
        long long lastUsed = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    long long frame_ = 0;
};

}  // namespace engine
