#pragma once

#include <string>

#include "foundation/localization/TextFormation.h"

namespace engine {
class Text;
}

// Sets texts from string-table ids of the current language.
class LocalizationExtention {
  public:
    // The text of an id; empty when the id has none or the service or its table is missing.
    static std::string GetTextFromID(const std::string& txtID);

    // An id without text leaves the text as it is; the table value "@" empties it. The id is
    // kept on the text's LocaleText_uGUI, so the text follows later language changes.
    static void setTextWithID(engine::Text* txt, const std::string& txtID);

    // The text of the id with every `formation.Key` replaced ("@" has no meaning here). The id
    // is not kept, and one the text carried is dropped: a later refresh from the id would show
    // the raw placeholder ("###") instead of the child's name.
    static void setFormattedTextWithID(engine::Text* txt, const std::string& txtID,
                                       const TextFormation& formation);

    static void setText(engine::Text* txt, const std::string& text);
    // The id held by the text's LocaleText_uGUI; empty when it has none.
    static std::string GetTextID(const engine::Text* txt);
};
