#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
struct Locale;

// A rating text in the current language: shown, and on every language change while shown, it
// takes the language's font and the text of its id, empty when the id has none. Hindi and
// Marathi texts get an outline of the text's own colour; none is ever taken away.
class RateUsUpdateText : public engine::Component {
  public:
    // The string-table id; when empty at showing, the id whose text equals the authored text.
    std::string txtID;
    engine::Ref<engine::Text> thisText;
    std::string defaultFont;

    void applyLocale(const Locale& locale);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};
