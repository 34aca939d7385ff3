/*
 * Picks a height by the language current at start and writes it to the box's vertical size,
 * leaving the width alone.
 */
#include "foundation/localization/langaugesWiseHeightChange.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"

void langaugesWiseHeightChange::start() {
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager->currentLocale) return;
    const std::string& code = manager->currentLocale->languageLocale;

    // Languages without a branch, such as "EN", keep -1 and so fail the test at the end.
    int height = -1;
    if (code == "HI" || code == "MR") {
        // Devanagari needs the plain line spacing to keep its marks apart.
        if (auto* t = object()->getComponent<engine::Text>()) t->lineSpacing = 1;
        height = code == "HI" ? HindiHeight : MarthiHeight;
    } else if (code == "DE") {
        height = GermanHeight;
    } else if (code == "ES") {
        height = SpanishHeight;
    } else if (code == "FR") {
        height = FrenchHeight;
    } else if (code == "PT") {
        height = PortugueseHeight;
    } else if (code == "RU") {
        height = RussianHeight;
    }
    if (height > 0) transform().sizeDelta.y = float(height);
}
