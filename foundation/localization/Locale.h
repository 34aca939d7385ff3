#pragma once

#include <string>
#include <string_view>

// Which font a language's texts need. Stored as a number in stage data.
enum class FontType { Default = 0, Hindi = 1 };

// The name an `InGameFont` entry uses for a font type ("Hindi").
inline std::string_view fontTypeName(FontType type) {
    return type == FontType::Hindi ? "Hindi" : "Default";
}

// One language the app can show.
struct Locale {
    std::string languageName;    // English name, e.g. "Hindi"
    std::string languageTitle;   // equal to the English name for every language
    std::string languageLocale;  // two-letter code used in table names and preferences ("IN" for
                                 // Indonesian, not the ISO code)
    FontType fontType = FontType::Default;
    // Resource path of the font a non-default font type needs; empty for Default or when the
    // font could not be found (texts then keep their own font).
    std::string requiredFont;
};
