/*
 * Shows the text of one string-table id in the current language and font. While enabled it follows
 * language changes, with applyLocale doing the work for both the first showing and later changes.
 */
#include "outreach/rating/RateUsUpdateText.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocaleText_uGUI.h"

void RateUsUpdateText::awake() {
    thisText = engine::Ref<engine::Text>(object()->getComponent<engine::Text>());
    if (engine::Text* t = thisText.get()) defaultFont = t->fontPath;
}

void RateUsUpdateText::onEnable() {
    LocaleManager::OnLocaleChangedEvent->join([this](const Locale& l) { applyLocale(l); }, this);
    LocaleManager* manager = LocaleManager::Instance();
    // The id is looked up from the authored text, so this must come before applyLocale overwrites
    // that text. An id already set is kept.
    if (txtID.empty())
        if (engine::Text* t = thisText.get()) txtID = manager->GetIDFromText(t->text);
    if (manager->currentLocale) applyLocale(*manager->currentLocale);
}

void RateUsUpdateText::onDisable() {
    LocaleManager::OnLocaleChangedEvent->leaveAll(this);
}

void RateUsUpdateText::applyLocale(const Locale& locale) {
    engine::Text* t = thisText.get();
    if (!t) return;
    t->fontPath = LocaleText_uGUI::fontFor(locale, defaultFont);
    // Assigned directly, so an id without text blanks the label, unlike setTextWithID in
    // OSWiseReviewTextUpdate.
    t->text = LocaleManager::Instance()->GetTextFromID(txtID);
    if (LocaleText_uGUI::needsOutline(locale)) LocaleText_uGUI::addOutline(*object(), *t);
}
