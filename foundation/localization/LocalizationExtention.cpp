/*
 * Turns string-table ids into the content of text components. Both id setters look the value up
 * first and leave text and stored id untouched when it is empty. They differ in the id they leave
 * on a neighbouring LocaleText_uGUI, which decides whether its next refresh rewrites the text.
 */
#include "foundation/localization/LocalizationExtention.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocaleText_uGUI.h"

namespace {

LocaleText_uGUI* localeTextOf(const engine::Text* txt) {
    return txt && txt->object() ? txt->object()->getComponent<LocaleText_uGUI>() : nullptr;
}

}  // namespace

std::string LocalizationExtention::GetTextFromID(const std::string& txtID) {
    // The engine check comes first, so cached() is reached only while an engine is current.
    LocaleManager* manager = engine::hasCurrentEngine() ? LocaleManager::cached() : nullptr;
    if (!manager || !manager->hasTable()) return {};
    return manager->GetTextFromID(txtID);
}

void LocalizationExtention::setTextWithID(engine::Text* txt, const std::string& txtID) {
    if (!txt) return;
    const std::string value = GetTextFromID(txtID);
    if (value.empty()) return;
    if (LocaleText_uGUI* localized = localeTextOf(txt)) localized->txtID = txtID;
    // An empty value already means "no text for this id", so a table needs "@" to blank a text on
    // purpose.
    txt->text = value == "@" ? std::string() : value;
}

void LocalizationExtention::setFormattedTextWithID(engine::Text* txt, const std::string& txtID,
                                                   const TextFormation& formation) {
    if (!txt) return;
    const std::string value = GetTextFromID(txtID);
    if (value.empty()) return;
    if (LocaleText_uGUI* localized = localeTextOf(txt)) localized->txtID.clear();
    txt->text = LocaleManager::formatted(value, formation);
}

void LocalizationExtention::setText(engine::Text* txt, const std::string& text) {
    if (txt) txt->text = text;
}

std::string LocalizationExtention::GetTextID(const engine::Text* txt) {
    const LocaleText_uGUI* localized = localeTextOf(txt);
    return localized ? localized->txtID : std::string();
}
