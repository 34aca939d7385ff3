#include "engine/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kCharWidth = 0.55f;
constexpr float kLineHeight = 1.15f;

// Characters, not bytes: Devanagari takes three bytes a letter.
size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Greedy word wrap of one paragraph at `perLine` characters: the line count and widest line.
std::pair<size_t, size_t> wrap(std::string_view para, size_t perLine) {
    size_t lines = 1, cur = 0, widest = 0;
    size_t i = 0;
    while (true) {
        size_t space = para.find(' ', i);
        size_t w = codePoints(para.substr(i, space == std::string_view::npos ? space : space - i));
        if (cur > 0 && cur + 1 + w <= perLine) {
            cur += 1 + w;
        } else {
            if (cur > 0) {
                widest = std::max(widest, cur);
                ++lines;
            }
            // A word longer than a line breaks inside the word.
            for (; w > perLine; w -= perLine, ++lines) widest = perLine;
            cur = w;
        }
        if (space == std::string_view::npos) break;
        i = space + 1;
    }
    return {lines, std::max(widest, cur)};
}

}  // namespace

Vec2 TextMeasure::measure(const Text& text, float maxWidth) const {
    return fn_ ? fn_(text, maxWidth) : estimate(text, maxWidth);
}

Vec2 TextMeasure::estimate(const Text& text, float maxWidth) {
    if (text.text.empty() || text.fontSize <= 0) return {};
    float charW = text.fontSize * kCharWidth;
    bool wrapping =
        std::isfinite(maxWidth) && text.horizontalOverflow == Text::HorizontalOverflow::Wrap;
    size_t perLine = wrapping ? std::max<size_t>(1, size_t(std::max(0.0f, maxWidth) / charW))
                              : std::numeric_limits<size_t>::max();
    size_t lines = 0, widest = 0;
    std::string_view all = text.text;
    size_t start = 0;
    while (true) {
        size_t nl = all.find('\n', start);
        std::string_view para = all.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (wrapping) {
            auto [l, w] = wrap(para, perLine);
            lines += l;
            widest = std::max(widest, w);
        } else {
            lines += 1;
            widest = std::max(widest, codePoints(para));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {widest * charW, lines * text.fontSize * text.lineSpacing * kLineHeight};
}

Vec2 TextMeasure::measure(const Engine& engine, const Text& text, float maxWidth) {
    if (const auto* m = engine.service<TextMeasure>()) return m->measure(text, maxWidth);
    return estimate(text, maxWidth);
}

int TextMeasure::fittedFontSize(const Engine& engine, const Text& text, Vec2 size) {
    if (!text.bestFit || text.fontSize <= 0) return text.fontSize;
    int lo = std::min(text.resizeTextMinSize, text.resizeTextMaxSize);
    int hi = std::max(text.resizeTextMinSize, text.resizeTextMaxSize);
    // Text scales with its size: at size s in width W it lays out as at the authored size in
    // width W * fontSize / s, scaled by s / fontSize. So one measure function serves every size.
    float f = float(text.fontSize);
    for (int s = hi; s > lo; --s) {
        float k = s / f;
        Vec2 m = measure(engine, text, size.x / k) * k;
        if (m.x <= size.x + 0.01f && m.y <= size.y + 0.01f) return s;
    }
    return lo;
}

std::string TextMeasure::withEllipsis(const Engine& engine, Text& text, float width) {
    const std::string whole = text.text;
    const bool bestFit = text.bestFit;
    text.bestFit = false;
    auto fits = [&](const std::string& s) {
        text.text = s;
        return measure(engine, text, kNoWrap).x <= width;
    };
    struct Restore {
        Text& t;
        std::string whole;
        bool bestFit;
        ~Restore() {
            t.text = whole;
            t.bestFit = bestFit;
        }
    } restore{text, whole, bestFit};
    if (fits(whole)) return whole;
    static const std::string kEllipsis = "\u2026";
    // Character starts, so that a cut never splits a multi-byte letter.
    std::vector<size_t> starts;
    for (size_t i = 0; i < whole.size(); ++i)
        if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The longest start that fits with the ellipsis (the widths grow with the length).
    size_t lo = 0, hi = starts.size();  // characters kept: lo fits, hi is the whole text
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        std::string cut = whole.substr(0, starts[mid]);
        if (fits(cut + kEllipsis))
            lo = mid;
        else
            hi = mid;
    }
    std::string cut = whole.substr(0, lo < starts.size() ? starts[lo] : whole.size());
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + kEllipsis;
}

}  // namespace engine
