/*
 * Shows one of two texts, chosen by whether the language is English, in that language's font.
 * While enabled it listens for language changes, and both the event and onEnable go through
 * applyLocale.
 */
#include "outreach/rating/OSWiseReviewTextUpdate.h"

#include "engine/core/Object.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocaleText_uGUI.h"
#include "foundation/localization/LocalizationExtention.h"

void OSWiseReviewTextUpdate::awake() {
    // The authored font is saved before applyLocale first replaces it, so fontFor is given the
    // template's font and not that of an earlier language.
    thisText = engine::Ref<engine::Text>(object()->getComponent<engine::Text>());
    if (engine::Text* t = thisText.get()) defaultFont = t->fontPath;
}

void OSWiseReviewTextUpdate::onEnable() {
    LocaleManager::OnLocaleChangedEvent->join([this](const Locale& l) { applyLocale(l); }, this);
    // Set before applyLocale runs below, which reads it for English.
    txtDefaultID = txtAndroidID;
    LocaleManager* manager = LocaleManager::Instance();
    if (manager->currentLocale) applyLocale(*manager->currentLocale);
}

void OSWiseReviewTextUpdate::onDisable() {
    LocaleManager::OnLocaleChangedEvent->leaveAll(this);
}

void OSWiseReviewTextUpdate::applyLocale(const Locale& locale) {
    engine::Text* t = thisText.get();
    if (!t) return;
    t->fontPath = LocaleText_uGUI::fontFor(locale, defaultFont);
    LocalizationExtention::setTextWithID(
        t, locale.languageLocale == "EN" ? txtDefaultID : otherLanguageID);
    if (LocaleText_uGUI::needsOutline(locale)) {
        LocaleText_uGUI::addOutline(*object(), *t);
    } else if (auto* outline = object()->getComponent<engine::Outline>();
               outline && outline->effectColor == t->color) {
        // Reached only for an outline in the text's own colour; one authored in a different colour
        // stays on.
        outline->setEnabled(false);
    }
}
