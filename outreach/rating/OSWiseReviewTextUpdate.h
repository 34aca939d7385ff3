#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
struct Locale;

// A review text that names the app's store in English and says it plainly in every other
// language: shown, and on every language change while shown, it takes the language's font and
// the text of the store's id in English, else of `otherLanguageID` (an id without text leaves
// the text as it is). Hindi and Marathi texts get an outline of the text's colour; in the
// other languages such an outline is switched off again.
class OSWiseReviewTextUpdate : public engine::Component {
  public:
    std::string txtAndroidID;
    // The ids of the other stores; this app is published in one store only.
    std::string txtIOSID;
    std::string txtAmazonID;
    std::string txtWindowID;
    std::string otherLanguageID;
    // The id shown in English: the store's, set each time the text is shown.
    std::string txtDefaultID;
    engine::Ref<engine::Text> thisText;
    std::string defaultFont;

    void applyLocale(const Locale& locale);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};
