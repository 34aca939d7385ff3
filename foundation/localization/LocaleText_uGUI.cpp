/*
 * Keeps one text in step with the app's language: while enabled it listens for language changes,
 * and both enabling and a change end in applyLocale, which sets font, string and outline. All
 * steps reach the text through text(), which also saves the authored font.
 */
#include "foundation/localization/LocaleText_uGUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocalizationExtention.h"

engine::Text* LocaleText_uGUI::text() {
    if (!thisText) {
        thisText = engine::Ref<engine::Text>(object()->getComponent<engine::Text>());
        // Taken at the first lookup, before applyLocale overwrites fontPath; afterwards the
        // authored font could not be recovered.
        if (thisText) defaultFont = thisText->fontPath;
    }
    return thisText.get();
}

void LocaleText_uGUI::awake() {
    text();
}

void LocaleText_uGUI::onEnable() {
    LocaleManager::OnLocaleChangedEvent->join([this](const Locale& l) { applyLocale(l); }, this);
    LocaleManager* manager = LocaleManager::Instance();
    // Must precede applyLocale, which may replace the authored text. An id found is kept;
    // otherwise the search repeats at the next enabling.
    if (txtID.empty()) {
        if (engine::Text* t = text()) txtID = manager->GetIDFromText(t->text);
    }
    if (manager->currentLocale) applyLocale(*manager->currentLocale);
}

void LocaleText_uGUI::onDisable() {
    // The joined lambda holds this pointer, so it must not outlive the component's enabled time.
    LocaleManager::OnLocaleChangedEvent->leaveAll(this);
}

std::string LocaleText_uGUI::fontFor(const Locale& locale, const std::string& ownFont) {
    const bool ownLocaleFont = locale.fontType != FontType::Default && !locale.requiredFont.empty();
    return ownLocaleFont ? locale.requiredFont : ownFont;
}

// Devanagari strokes are thin at small sizes; the outline keeps them readable.
bool LocaleText_uGUI::needsOutline(const Locale& locale) {
    // Tests the code, not the font type, because Marathi has the Default type.
    return locale.languageLocale == "HI" || locale.languageLocale == "MR";
}

void LocaleText_uGUI::addOutline(engine::Object& object, const engine::Text& text) {
    if (auto* outline = object.getComponent<engine::Outline>()) {
        outline->setEnabled(true);
        return;
    }
    auto* outline = object.addComponent<engine::Outline>();
    outline->effectColor = text.color;
    outline->effectDistance = {0, 0};
}

void LocaleText_uGUI::applyLocale(const Locale& locale) {
    engine::Text* t = text();
    if (!t) return;
    // Starts from defaultFont, not the present font, so going from Hindi to English restores the
    // authored one.
    t->fontPath = fontFor(locale, defaultFont);
    if (!txtID.empty()) LocalizationExtention::setTextWithID(t, txtID);
    if (needsOutline(locale)) addOutline(*object(), *t);
}
