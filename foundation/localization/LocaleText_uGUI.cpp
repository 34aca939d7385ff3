/*
 * Shows one text in the current language and follows language changes while enabled. Enabling
 * first joins the change event, then settles the id, then applies the language already loaded;
 * later events run the same applyLocale. The font authored on the text is kept aside so that a
 * Default language can bring it back.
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
        // Read together with the first lookup, before applyLocale overwrites fontPath; read later,
        // it could pick up a language's font instead of the authored one.
        if (thisText) defaultFont = thisText->fontPath;
    }
    return thisText.get();
}

void LocaleText_uGUI::awake() {
    text();
}

void LocaleText_uGUI::onEnable() {
    // Joined under `this`, the key by which onDisable leaves.
    LocaleManager::OnLocaleChangedEvent->join([this](const Locale& l) { applyLocale(l); }, this);
    LocaleManager* manager = LocaleManager::Instance();
    if (txtID.empty()) {
        if (engine::Text* t = text()) txtID = manager->GetIDFromText(t->text);
    }
    if (manager->currentLocale) applyLocale(*manager->currentLocale);
}

void LocaleText_uGUI::onDisable() {
    LocaleManager::OnLocaleChangedEvent->leaveAll(this);
}

void LocaleText_uGUI::applyLocale(const Locale& locale) {
    engine::Text* t = text();
    if (!t) return;
    const bool ownFont = locale.fontType != FontType::Default && !locale.requiredFont.empty();
    t->fontPath = ownFont ? locale.requiredFont : defaultFont;
    if (!txtID.empty()) LocalizationExtention::setTextWithID(t, txtID);

    // Devanagari strokes are thin at small sizes; the outline keeps them readable.
    if (locale.languageLocale == "HI" || locale.languageLocale == "MR") {
        if (auto* outline = object()->getComponent<engine::Outline>()) {
            outline->setEnabled(true);
        } else {
            outline = object()->addComponent<engine::Outline>();
            outline->effectColor = t->color;
            outline->effectDistance = {0, 0};
        }
    }
}
