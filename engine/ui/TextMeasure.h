#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Text;

// Measures text for layout and best fit. The window backend installs a function that asks the
// font; without one (headless) a plain estimate is used: each character fontSize * 0.55 wide,
// each line fontSize * lineSpacing * 1.15 high.
class TextMeasure {
  public:
    // The size the text takes when wrapped at `maxWidth` (infinite: no wrapping), canvas units.
    using Fn = std::function<Vec2(const Text&, float maxWidth)>;
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    void set(Fn fn) { fn_ = std::move(fn); }
    Vec2 measure(const Text& text, float maxWidth) const;

    static Vec2 estimate(const Text& text, float maxWidth);
    // The engine's measure (the service's, or the estimate).
    static Vec2 measure(const Engine& engine, const Text& text, float maxWidth);
    // The font size a best-fit text takes in a rect of `size`; the text's own size otherwise.
    static int fittedFontSize(const Engine& engine, const Text& text, Vec2 size);
    // The text's string as one line of at most `width` canvas units at its own font size: the
    // string itself when it fits, else its longest start (whole characters, trailing blanks
    // dropped) followed by "…". The text is measured in place and left as it was.
    static std::string withEllipsis(const Engine& engine, Text& text, float width);

  private:
    Fn fn_;
};

}  // namespace engine
