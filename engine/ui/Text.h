#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A string drawn in the object's rect with a font resource. With bestFit the size shrinks
// (from resizeTextMaxSize down to resizeTextMinSize) until the text fits the rect.
class Text : public Graphic {
  public:
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

    Text() { color = Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    std::string text;
    std::string fontPath;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
};

}  // namespace engine
