/*
 * Turns UTF-8 text and a style into measured lines, and such lines into one SDL surface of white
 * letters. A layout request is answered from a cache or built by finding a font file, opening it
 * at the wanted pixel size and breaking the text by measured widths; rendering then reopens the
 * face named in that layout. Font files, opened faces and layouts are each cached, but the frame
 * counter ages only the layouts, so endFrame has to be called once a frame. SDL_ttf is started
 * before the object exists and stopped when it is destroyed, after its fonts are closed.
 */
#include "engine/backend/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Layouts unused for this many frames are dropped (a text that changes every frame, such as a
// countdown, leaves one entry per value behind).
constexpr long long kLayoutLifetime = 120;
// Larger requests are clamped to this, and the layout records the clamped size, so rendering opens
// the same face that was measured.
constexpr int kMaxPixelSize = 1024;

const char* const kSystemFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

// The next code point of UTF-8 text at `i`, moving `i` past it; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // Needs `i` to be inside the text. Bytes go through unsigned char because a negative char
    // would upset the shifts and comparisons below.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is broken too. Only one byte is skipped, so
    // reading resumes at the very next byte and always moves forward.
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: five, four or three for one, two or three
    // following bytes. E0 A4 95 gives 0, then 0x24, then (0x24 << 6) | 0x15 = U+0915.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

constexpr char32_t kVirama = 0x094D;

bool isDevanagari(char32_t cp) {
    return (cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF);
}

// Signs that belong to the letter before them, and the virama that joins two consonants: a
// line never breaks before a sign or after a virama.
bool joinsPrevious(char32_t cp) {
    return (cp >= 0x0900 && cp <= 0x0903) || (cp >= 0x093A && cp <= 0x094F) ||
           (cp >= 0x0951 && cp <= 0x0957) || cp == 0x0962 || cp == 0x0963 ||
           (cp >= 0x0300 && cp <= 0x036F) || cp == 0x200C || cp == 0x200D;
}

// The byte offsets where each letter (a code point with the signs that join it) ends.
std::vector<size_t> letterEnds(std::string_view word) {
    // Example: U+0915 U+094D U+0937 takes nine bytes and yields only {9}, because the virama joins
    // the letter before it and holds the one after it; "ab" yields {1, 2}.
    std::vector<size_t> ends;
    char32_t previous = 0;
    for (size_t i = 0; i < word.size();) {
        size_t at = i;
        char32_t cp = nextCodePoint(word, i);
        if (at > 0 && !joinsPrevious(cp) && previous != kVirama) ends.push_back(at);
        previous = cp;
    }
    // The end of the word is always added, so the result is never empty and callers may take its
    // front.
    ends.push_back(word.size());
    return ends;
}

// Returns 0 when there is none, which callers can test as false because U+0000 is not Devanagari.
char32_t firstDevanagari(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (char32_t cp = nextCodePoint(text, i); isDevanagari(cp)) return cp;
    return 0;
}

bool isFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// "fonts/Some.ttf" becomes "Some", the form in which system fonts are indexed, so folder and
// extension play no part in the match.
std::string lastComponent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return fs::path(name).stem().string();
}

}  // namespace

struct FontLibrary::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

Vec2 TextLayout::size() const {
    // The height counts a full advance for each line, whereas render() gives the last line the
    // font's own height, so the two can differ.
    int widest = 0;
    for (int w : widths) widest = std::max(widest, w);
    return {float(widest), lines.size() * lineAdvance};
}

Result<std::unique_ptr<FontLibrary>> FontLibrary::create(Engine& engine) {
    if (TTF_Init() != 0)
        return Error{std::string("text: SDL_ttf did not start: ") + TTF_GetError()};
    return std::unique_ptr<FontLibrary>(new FontLibrary(engine));
}

FontLibrary::FontLibrary(Engine& engine) : engine_(engine) {}

FontLibrary::~FontLibrary() {
    // Closing a font needs SDL_ttf still running. Left to the member destructors, the faces would
    // go only after TTF_Quit.
    faces_.clear();
    TTF_Quit();
}

std::optional<fs::path> FontLibrary::systemFont(const std::string& stem) {
    // The folders are walked once, on the first request; fonts installed later are not seen by
    // this object.
    if (!systemFonts_) {
        systemFonts_.emplace();
        for (const char* folder : kSystemFontFolders) {
            // With an error code a missing or unreadable folder ends its loop instead of throwing,
            // and the next folder is still tried.
            std::error_code ec;
            for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                if (isFontFile(it->path()))
                    systemFonts_->emplace(it->path().stem().string(), it->path());
            }
        }
    }
    auto it = systemFonts_->find(stem);
    if (it == systemFonts_->end()) return std::nullopt;
    return it->second;
}

std::optional<fs::path> FontLibrary::defaultFont(const char* resourcePath) {
    // A font shipped among the resources wins over an installed one of the same name.
    if (auto* res = engine_.service<Resources>()) {
        auto file = res->resolve(resourcePath);
        if (file && isFontFile(*file)) return *file;
    }
    return systemFont(lastComponent(resourcePath));
}

std::optional<fs::path> FontLibrary::findFont(const std::string& fontPath) {
    // A remembered result may be empty: a named font for which even the Latin fallback failed is
    // not searched for or logged again.
    if (auto it = found_.find(fontPath); it != found_.end()) return it->second;
    std::optional<fs::path> file;
    if (!fontPath.empty()) {
        if (auto* res = engine_.service<Resources>()) {
            auto resolved = res->resolve(fontPath);
            if (resolved && isFontFile(*resolved)) file = *resolved;
        }
        if (!file) file = systemFont(lastComponent(fontPath));
        if (!file) Log::error("font \"" + fontPath + "\": not found; texts use the Latin font");
    }
    if (!file) file = defaultFont(kLatinFont);
    if (!file && fontPath.empty()) Log::error("font: no Latin font found; texts are not drawn");
    // Only what the app names is remembered: a resource root set later still counts.
    if (file || !fontPath.empty()) found_[fontPath] = file;
    return file;
}

FontLibrary::Face* FontLibrary::face(const fs::path& file, int pixelSize) {
    // A face is opened for one size, so each file and size pair has its own entry.
    std::string key = file.string() + '#' + std::to_string(pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    auto f = std::make_unique<Face>();
    f->font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f->font) {
        Log::error("font " + file.string() + ": " + TTF_GetError());
        // The failure is remembered as a null face, so later calls neither reopen the file nor
        // repeat the error.
        faces_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(f->font, TTF_HINTING_LIGHT);
    // SDL_ttf refuses a direction when it lacks HarfBuzz; `shapes_` limits the message to the
    // first such face.
    if (TTF_SetFontDirection(f->font, TTF_DIRECTION_LTR) != 0 && shapes_) {
        shapes_ = false;
        Log::error("text: SDL_ttf is built without HarfBuzz; Devanagari is not shaped");
    }
    return (faces_[key] = std::move(f)).get();
}

const TextLayout& FontLibrary::layout(std::string_view text, const TextStyle& s) {
    // The key holds each style value that makeLayout() reads. The text comes last, so whatever it
    // contains cannot be mistaken for another field. Wrap widths are rounded as in makeLayout():
    // 199.6 and 200.3 both mean 200.
    std::string key;
    key.reserve(text.size() + s.fontPath.size() + 48);
    key.append(s.fontPath).push_back('\x1f');
    key.append(std::to_string(s.pixelSize)).push_back('\x1f');
    key.append(std::to_string(s.lineSpacing)).push_back('\x1f');
    key.append(std::isfinite(s.wrapWidth) ? std::to_string(std::lround(s.wrapWidth)) : "-");
    key.push_back('\x1f');
    key.append(std::isfinite(s.maxHeight) ? std::to_string(std::lround(s.maxHeight)) : "-");
    key.push_back('\x1f');
    key.append(text);
    auto [it, added] = layouts_.try_emplace(std::move(key));
    if (added) it->second.layout = makeLayout(text, s);
    // Stamped on hits as well, which keeps a text that is still requested alive. The returned
    // reference points into the cache and must not be kept past endFrame().
    it->second.lastUsed = frame_;
    return it->second.layout;
}

TextLayout FontLibrary::makeLayout(std::string_view text, const TextStyle& s) {
    TextLayout out;
    if (text.empty() || s.pixelSize <= 0) return out;
    out.pixelSize = std::min(s.pixelSize, kMaxPixelSize);
    std::optional<fs::path> file = findFont(s.fontPath);
    if (!file) return out;
    Face* f = face(*file, out.pixelSize);
    if (!f) return out;
    if (char32_t deva = firstDevanagari(text)) {
        out.devanagari = true;
        // Only the first Devanagari letter is tested, and the whole text then moves to the other
        // font. File and face change together, since render() finds the face again through the
        // file. Without a usable replacement the first font stays.
        if (!TTF_GlyphIsProvided32(f->font, deva)) {
            if (auto devaFile = defaultFont(kDevanagariFont)) {
                if (Face* df = face(*devaFile, out.pixelSize)) {
                    file = devaFile;
                    f = df;
                }
            }
        }
    }
    out.fontFile = *file;
    TTF_Font* font = f->font;
    // The shaper is chosen by script: Devanagari needs its own to join letters and signs.
    TTF_SetFontScriptName(font, out.devanagari ? "Deva" : "Latn");
    out.lineHeight = TTF_FontHeight(font);
    out.lineAdvance = TTF_FontLineSkip(font) * s.lineSpacing;

    // Whole strings are measured rather than summed word by word, because kerning and shaping make
    // widths depend on neighbours. Empty or unmeasurable text counts as 0.
    auto width = [&](const std::string& line) {
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    const bool wrapping = std::isfinite(s.wrapWidth);
    const int limit = wrapping ? std::max(1, int(std::floor(s.wrapWidth + 0.5f))) : 0;
    auto push = [&](std::string line) {
        out.widths.push_back(width(line));
        out.lines.push_back(std::move(line));
    };
    // A word wider than a line is broken between letters (never inside a letter's signs).
    auto breakWord = [&](std::string_view word, std::string& rest) {
        while (true) {
            std::vector<size_t> points = letterEnds(word);
            // At least one letter is taken even if it is wider than the limit; otherwise the loop
            // would never end.
            size_t fit = points.front();
            for (size_t p : points) {
                if (width(std::string(word.substr(0, p))) > limit) break;
                fit = p;
            }
            if (fit >= word.size()) {
                // The tail is handed back rather than pushed, so following words can join it. With
                // letters 10 wide and a limit of 25, "abcde" pushes "ab" and "cd" and leaves "e".
                rest = std::string(word);
                return;
            }
            push(std::string(word.substr(0, fit)));
            word.remove_prefix(fit);
        }
    };

    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Text with CR LF line ends would otherwise carry a stray carriage return into measuring
        // and drawing.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrapping) {
            push(std::string(para));
        } else {
            std::string line;
            // Tells a line without words from one whose first word is empty. Leading and doubled
            // spaces produce empty words, and so keep their width; the space at which a line wraps
            // is dropped.
            bool any = false;
            for (size_t i = 0;;) {
                size_t space = para.find(' ', i);
                std::string_view word = para.substr(
                    i, space == std::string_view::npos ? std::string_view::npos : space - i);
                bool placed = false;
                if (any) {
                    std::string candidate = line + ' ' + std::string(word);
                    if (width(candidate) <= limit) {
                        line = std::move(candidate);
                        placed = true;
                    } else {
                        push(std::move(line));
                        line.clear();
                    }
                }
                if (!placed) {
                    if (width(std::string(word)) > limit)
                        breakWord(word, line);
                    else
                        line = std::string(word);
                }
                any = true;
                if (space == std::string_view::npos) break;
                i = space + 1;
            }
            // Also runs for an empty paragraph, so a blank line in the text keeps its place in the
            // layout.
            push(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    // Truncation keeps the lines whose letters (one em) fit in the height.
    if (std::isfinite(s.maxHeight)) {
        size_t keep = 0;
        // With 20 pixel letters, an advance of 24 and a height of 50, the lines need 20, 44 and
        // 68, so two stay. A height below one em keeps none.
        while (keep < out.lines.size() &&
               keep * out.lineAdvance + out.pixelSize <= s.maxHeight + 0.5f)
            ++keep;
        // `lines` and `widths` run in parallel and must be cut to the same length.
        out.lines.resize(keep);
        out.widths.resize(keep);
    }
    return out;
}

SDL_Surface* FontLibrary::render(const TextLayout& layout, float alignment) {
    // The caller owns the returned surface and must free it; null means there was nothing to draw
    // or a step failed.
    if (layout.lines.empty() || layout.fontFile.empty()) return nullptr;
    Face* f = face(layout.fontFile, layout.pixelSize);
    if (!f) return nullptr;
    // Set again because faces are shared: another layout may have switched this one to a different
    // script since it was measured.
    TTF_SetFontScriptName(f->font, layout.devanagari ? "Deva" : "Latn");
    std::vector<SDL_Surface*> lines;
    int width = 0;
    for (const std::string& text : layout.lines) {
        SDL_Surface* line =
            text.empty() ? nullptr
                         : TTF_RenderUTF8_Blended(f->font, text.c_str(), {255, 255, 255, 255});
        if (line) width = std::max(width, line->w);
        // Empty or failed lines are stored as null, so an index still gives the line's row.
        lines.push_back(line);
    }
    const int height =
        int(std::ceil((layout.lines.size() - 1) * layout.lineAdvance)) + layout.lineHeight;
    SDL_Surface* block =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) continue;
        if (block) {
            // Copied as they are: blending onto the transparent block would darken the edges.
            SDL_SetSurfaceBlendMode(lines[i], SDL_BLENDMODE_NONE);
            // Alignment 0 is left, 0.5 centred, 1 right: a line of 120 in a block of 200 starts at
            // 0, 40 or 80. Each row is rounded from its exact position, so fractions of the
            // advance do not add up.
            SDL_Rect at{int(std::lround((width - lines[i]->w) * alignment)),
                        int(std::lround(i * layout.lineAdvance)), lines[i]->w, lines[i]->h};
            SDL_BlitSurface(lines[i], nullptr, block, &at);
        }
        // Freed even when the block could not be made.
        SDL_FreeSurface(lines[i]);
    }
    return block;
}

void FontLibrary::endFrame() {
    ++frame_;
    // Sweeping every 30th frame keeps the cost low, so an entry can outlive its limit a little:
    // one last used in frame 30 survives the sweep at 150 and goes at 180.
    if (frame_ % 30 != 0) return;
    std::erase_if(layouts_,
                  [&](const auto& e) { return frame_ - e.second.lastUsed > kLayoutLifetime; });
}

}  // namespace engine
