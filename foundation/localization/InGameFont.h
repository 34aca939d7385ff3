#pragma once

#include <string>

// A font shipped for a font type: `languageName` is the font type's name ("Hindi"), `font` the
// resource path of the font file ("Fonts/Lohit-Devanagari").
struct InGameFont {
    std::string languageName;
    std::string font;
};
