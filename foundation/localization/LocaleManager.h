#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "foundation/localization/InGameFont.h"
#include "foundation/localization/Locale.h"
#include "foundation/localization/TextFormation.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class Text;
}

// The app's languages and the string table of the current one. The language is chosen once in
// the creation step, from the device's language (English or Hindi) or, when the stage asks for
// it, from the code stored at the first launch; its table "Locales/strings-" + code is loaded
// before any localized text is shown.
class LocaleManager : public Singleton<LocaleManager> {
  public:
    // App-wide preference keys.
    static constexpr const char* kIsFirstLaunch = "isFirstLaunch";
    static constexpr const char* kCurrentLocaleCode = "currentLocaleCode";
    static constexpr const char* kDeviceCodeForSpeech = "getDeviceCodeforSpeech";
    // A table's resource path is this prefix and the language code in upper case.
    static constexpr const char* kTablePrefix = "Locales/strings-";

    // The thirteen languages, in their fixed order.
    static std::vector<Locale> builtInLocales();
    // The resource path of a language's table.
    static std::string tablePath(std::string_view languageCode);

    // --- stage data ---
    // false: the device's language at every start; true: the device's language at the first
    // launch, then the stored "currentLocaleCode".
    bool CheckSystemLanguageOnFirstLauchOnly = false;
    // The fonts of the non-default font types; the Devanagari font ships for "Hindi".
    std::vector<InGameFont> InGameFonts{{"Hindi", "Fonts/Lohit-Devanagari"}};

    std::vector<Locale> locales;
    // The loaded table; none when it was missing or did not parse.
    std::unique_ptr<pugi::xml_document> xDocLocale;
    // The language loaded last; none before the creation step.
    std::optional<Locale> currentLocale;

    // Raised with the new language after its table was loaded.
    static engine::ClassWide<engine::Event<const Locale&>> OnLocaleChangedEvent;

    // The value of the first entry with this id; empty for an empty id, a missing entry or an
    // empty value.
    std::string GetTextFromID(const std::string& _txtID) const;
    // The id of the first entry whose non-empty value equals the text ignoring letter case.
    std::string GetIDFromText(const std::string& _text) const;
    // The text of the id with every `formation.Key` replaced; empty when the id has no text.
    std::string GetFormattedTextFromID(const std::string& _txtID,
                                       const TextFormation& formation) const;
    // Gives a text the current language's own font; texts of a Default language keep theirs.
    void ChangeFontForText(engine::Text* txtComponent) const;
    // Loads another of the thirteen languages; any other code changes nothing.
    void ChangeLocale(const std::string& languageCode);
    const Locale* GetLocaleFromCode(std::string_view languageCode) const;
    const Locale* GetLocaleFromName(std::string_view languageName) const;
    // "EN" or "HI", from the device's language name.
    std::string getSystemLanguageCode() const;

    // The text with every `formation.Key` replaced by `formation.Value`.
    static std::string formatted(std::string text, const TextFormation& formation);

    // Whether a table is loaded (a missing or broken one leaves none).
    bool hasTable() const { return xDocLocale != nullptr; }

  protected:
    void serviceAwake() override;

  private:
    struct Entry {
        std::string id;
        std::string value;
    };

    std::string chooseLocaleCode();
    void rememberDeviceCodeForSpeech();
    Locale* findLocale(std::string_view languageCode);
    void initLocale(Locale* locale);
    void loadTable(const std::string& languageCode);
    std::string deviceLanguageName() const;

    std::vector<Entry> entries_;  // document order
    std::unordered_map<std::string, std::size_t> firstById_;
};
