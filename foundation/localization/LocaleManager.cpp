/*
 * Keeps the app's language and its string table, and answers text lookups from it. At creation the
 * language list is filled, a code is chosen and that language is loaded; a later ChangeLocale
 * joins the same path in initLocale, which settles the font, stores the code, swaps the table and
 * then tells the listeners. Lookups read only the entries and the id index that loadTable filled,
 * so after a failed load they find nothing and return empty strings.
 */
#include "foundation/localization/LocaleManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"
#include "engine/services/DeviceProfile.h"
#include "engine/ui/Text.h"

engine::ClassWide<engine::Event<const Locale&>> LocaleManager::OnLocaleChangedEvent;

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes of non-ASCII text can have.
std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal gets no end for b and would read past a shorter
    // one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The search resumes behind the inserted value, so a value that itself contains the key is not
// replaced again and the loop ends. An empty key would match at every position without end, hence
// the early return.
void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    if (key.empty()) return;
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

}  // namespace

std::vector<Locale> LocaleManager::builtInLocales() {
    auto make = [](const char* name, const char* code, FontType type) {
        return Locale{name, name, code, type, {}};
    };
    // requiredFont starts empty everywhere and is filled by initLocale when the language is
    // loaded. Marathi has the Default font type, so no font is looked up for it.
    return {
        make("English", "EN", FontType::Default),    make("Hindi", "HI", FontType::Hindi),
        make("French", "FR", FontType::Default),     make("Portuguese", "PT", FontType::Default),
        make("German", "DE", FontType::Default),     make("Spanish", "ES", FontType::Default),
        make("Indonesian", "IN", FontType::Default), make("Italian", "IT", FontType::Default),
        make("Japanese", "JA", FontType::Default),   make("Korean", "KO", FontType::Default),
        make("Russian", "RU", FontType::Default),    make("Turkish", "TR", FontType::Default),
        make("Marathi", "MR", FontType::Default),
    };
}

std::string LocaleManager::tablePath(std::string_view languageCode) {
    return kTablePrefix + upperAscii(languageCode);
}

// The list must be filled first: chooseLocaleCode checks a stored code against it, and findLocale
// returns a pointer into it.
void LocaleManager::serviceAwake() {
    locales = builtInLocales();
    initLocale(findLocale(chooseLocaleCode()));
    rememberDeviceCodeForSpeech();
}

std::string LocaleManager::deviceLanguageName() const {
    const auto* device = engine().service<engine::DeviceProfile>();
    return device ? device->systemLanguage() : "English";
}

// Matches part of the device's language name. Every name without "English" or "Hindi" gives "EN",
// so a device set to French starts in English although French is in the list.
std::string LocaleManager::getSystemLanguageCode() const {
    const std::string language = deviceLanguageName();
    if (contains(language, "English")) return "EN";
    if (contains(language, "Hindi")) return "HI";
    return "EN";
}

std::string LocaleManager::chooseLocaleCode() {
    if (!CheckSystemLanguageOnFirstLauchOnly) return getSystemLanguageCode();
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) {
        engine::Log::error("LocaleManager: no preference store; using the device's language");
        return getSystemLanguageCode();
    }
    // A nonzero flag means the first launch is over, despite the key's name.
    if (prefs->getInt(kIsFirstLaunch, 0) != 0) {
        std::string stored = prefs->getString(kCurrentLocaleCode, "EN");
        // The stored code names a table file: only the app's own codes may reach that path.
        if (GetLocaleFromCode(stored)) return stored;
        engine::Log::error(
            "LocaleManager: the stored language code is not one of the app's "
            "languages; using English");
        return "EN";
    }
    // Only the flag is written here; the code itself is stored by initLocale, which serviceAwake
    // calls next.
    std::string code = getSystemLanguageCode();
    (void)prefs->setInt(kIsFirstLaunch, 1);
    return code;
}

// Written once: a value already stored is kept even if the device's language changes later. A
// Hindi device is stored as "Other", not "HI".
void LocaleManager::rememberDeviceCodeForSpeech() {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs || !prefs->getString(kDeviceCodeForSpeech, "").empty()) return;
    (void)prefs->setString(kDeviceCodeForSpeech,
                           contains(deviceLanguageName(), "English") ? "EN" : "Other");
}

// The match is exact, so "hi" does not find "HI". The pointer leads into the list itself because
// initLocale writes the font there; it is valid only until the list is refilled.
Locale* LocaleManager::findLocale(std::string_view languageCode) {
    for (Locale& l : locales)
        if (l.languageLocale == languageCode) return &l;
    return nullptr;
}

const Locale* LocaleManager::GetLocaleFromCode(std::string_view languageCode) const {
    for (const Locale& l : locales)
        if (l.languageLocale == languageCode) return &l;
    return nullptr;
}

const Locale* LocaleManager::GetLocaleFromName(std::string_view languageName) const {
    for (const Locale& l : locales)
        if (l.languageName == languageName) return &l;
    return nullptr;
}

// Choosing the current language again is not skipped: its table is reloaded and the listeners are
// called again.
void LocaleManager::ChangeLocale(const std::string& languageCode) {
    Locale* locale = findLocale(languageCode);
    if (!locale) {
        engine::Log::error("LocaleManager: no language with the code \"" + languageCode + "\"");
        return;
    }
    initLocale(locale);
}

void LocaleManager::initLocale(Locale* locale) {
    if (!locale || locale->languageLocale.empty()) return;

    // Drops the result of an earlier load, so a font that can no longer be found does not linger.
    locale->requiredFont.clear();
    if (locale->fontType != FontType::Default) {
        const std::string_view typeName = fontTypeName(locale->fontType);
        auto found = std::find_if(InGameFonts.begin(), InGameFonts.end(),
                                  [&](const InGameFont& f) { return f.languageName == typeName; });
        const auto* resources = engine().service<engine::Resources>();
        if (found != InGameFonts.end() && !found->font.empty() && resources &&
            resources->exists(found->font)) {
            locale->requiredFont = found->font;
        } else {
            // Texts keep their own font: better a box than no text at all.
            engine::Log::error("LocaleManager: no " + std::string(typeName) + " font for " +
                               locale->languageName + "; texts keep their own font");
        }
    }

    // Stored before the table is loaded, so the choice is remembered even when the table turns out
    // to be missing.
    if (auto* prefs = engine().service<engine::Preferences>())
        (void)prefs->setString(kCurrentLocaleCode, locale->languageLocale);
    // This is a copy, so it has to be taken after requiredFont is settled.
    currentLocale = *locale;
    loadTable(locale->languageLocale);
    // Raised last, because listeners look up their texts at once and need the new table. It is
    // raised without a table too, so that fonts still follow the language.
    OnLocaleChangedEvent->raise(*currentLocale);
}

void LocaleManager::loadTable(const std::string& languageCode) {
    // Everything is emptied before the first check, so each early return leaves no table rather
    // than the previous language's texts.
    xDocLocale.reset();
    entries_.clear();
    firstById_.clear();

    const std::string path = tablePath(languageCode);
    auto* resources = engine().service<engine::Resources>();
    if (!resources || !resources->exists(path)) {
        engine::Log::error("LocaleManager: no string table " + path + "; texts stay as authored");
        return;
    }
    auto text = resources->text(path);
    if (!text) return;  // logged by the resource layer
    auto doc = engine::parseXml(**text, path);
    if (!doc) return;  // logged by the parser

    // Every "string" element at any depth is one entry; the first of an id wins.
    for (const pugi::xpath_node& node : (*doc)->select_nodes("//string")) {
        Entry e{node.node().attribute("name").value(), node.node().text().get()};
        // Must run before the push, while the size is still the index this entry will get, and
        // before the entry is moved from. emplace keeps an existing key: ids a, b, a give a = 0
        // and b = 1, with three entries.
        firstById_.emplace(e.id, entries_.size());
        entries_.push_back(std::move(e));
    }
    // Set only once the entries are complete; hasTable depends on it. The entries hold their own
    // strings and do not point into the document.
    xDocLocale = std::move(*doc);
}

std::string LocaleManager::GetTextFromID(const std::string& _txtID) const {
    if (_txtID.empty()) return {};
    auto found = firstById_.find(_txtID);
    return found == firstById_.end() ? std::string() : entries_[found->second].value;
}

// Scans the current language's table in document order, so a text is found only if it is written
// as in that language; of equal values the first one's id is returned.
std::string LocaleManager::GetIDFromText(const std::string& _text) const {
    for (const Entry& e : entries_)
        if (!e.value.empty() && equalsIgnoringCase(e.value, _text)) return e.id;
    return {};
}

std::string LocaleManager::GetFormattedTextFromID(const std::string& _txtID,
                                                  const TextFormation& formation) const {
    return formatted(GetTextFromID(_txtID), formation);
}

void LocaleManager::ChangeFontForText(engine::Text* txtComponent) const {
    // For a Default language the text's fontPath is left as it stands; a font set here earlier is
    // not undone.
    if (!txtComponent || !currentLocale || currentLocale->fontType == FontType::Default) return;
    if (!currentLocale->requiredFont.empty()) txtComponent->fontPath = currentLocale->requiredFont;
}

// Works on its own copy of the text. With Key "#" and Value "5", "# of #" becomes "5 of 5".
std::string LocaleManager::formatted(std::string text, const TextFormation& formation) {
    replaceAll(text, formation.Key, formation.Value);
    return text;
}
