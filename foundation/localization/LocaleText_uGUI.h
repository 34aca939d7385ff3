#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/localization/Locale.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// A text that shows a string-table id in the current language, with that language's font.
// It applies the language each time it is shown and on every language change while shown.
// Hindi and Marathi texts get an outline.
class LocaleText_uGUI : public engine::Component {
  public:
    // The id; when empty at showing, the id whose text equals the authored text (ignoring
    // letter case) is taken, so a text written in English in a template finds its id.
    std::string txtID;
    // The text's own font, used for languages of the Default font type.
    std::string defaultFont;
    engine::Ref<engine::Text> thisText;

    void applyLocale(const Locale& locale);

    // Shared with the other texts that follow the language: the font a text takes in a
    // language (its own font for the Default font type), and the outline that Hindi and Marathi
    // texts get (the one it has switched on, else a new one of the text's colour).
    static std::string fontFor(const Locale& locale, const std::string& ownFont);
    static bool needsOutline(const Locale& locale);
    static void addOutline(engine::Object& object, const engine::Text& text);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Text* text();
};
