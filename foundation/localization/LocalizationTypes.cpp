/*
 * Makes the localization components known to the component registry under string names. Each
 * callback ties field names to the members they fill. Plain members are bound directly, while the
 * font list is parsed from a single string by its own function.
 */
#include "foundation/localization/LocalizationTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocaleText_uGUI.h"
#include "foundation/localization/langaugesWiseHeightChange.h"

void registerLocalizationTypes(engine::ComponentRegistry& registry) {
    registry.add<LocaleManager>("LocaleManager", [](engine::Fields<LocaleManager>& f) {
        f.field("CheckSystemLanguageOnFirstLauchOnly",
                &LocaleManager::CheckSystemLanguageOnFirstLauchOnly)
            // "Hindi=Fonts/Lohit-Devanagari;…": font type name and font resource path.
            .custom("InGameFonts", [](LocaleManager& m, std::string_view v) -> engine::Status {
                // Collected in a local list first, so a malformed entry returns its error with the
                // component's fonts unchanged.
                std::vector<InGameFont> fonts;
                for (const std::string& entry : engine::parse::splitList(v, ';')) {
                    const auto eq = entry.find('=');
                    // Both sides must be non-empty: "=Fonts/A" has eq 0, and "Hindi=" has eq 5
                    // with size 6, so both are refused.
                    if (eq == std::string::npos || eq == 0 || eq + 1 == entry.size())
                        return engine::Error{"InGameFonts: '" + entry + "' is not Name=Fonts/Path"};
                    // The split is at the first "=", so "A=b=c" gives the name "A" and the path
                    // "b=c".
                    fonts.push_back({entry.substr(0, eq), entry.substr(eq + 1)});
                }
                // Replaces the whole list, including the built-in Hindi entry, which stays only if
                // the string names it again.
                m.InGameFonts = std::move(fonts);
                return {};
            });
    });
    registry.add<LocaleText_uGUI>("LocaleText_uGUI", [](engine::Fields<LocaleText_uGUI>& f) {
        f.field("txtID", &LocaleText_uGUI::txtID);
    });
    registry.add<langaugesWiseHeightChange>("langaugesWiseHeightChange",
                                            [](engine::Fields<langaugesWiseHeightChange>& f) {
                                                using H = langaugesWiseHeightChange;
                                                f.field("HindiHeight", &H::HindiHeight)
                                                    .field("MarthiHeight", &H::MarthiHeight)
                                                    .field("GermanHeight", &H::GermanHeight)
                                                    .field("SpanishHeight", &H::SpanishHeight)
                                                    .field("FrenchHeight", &H::FrenchHeight)
                                                    .field("PortugueseHeight", &H::PortugueseHeight)
                                                    .field("RussianHeight", &H::RussianHeight);
                                            });
}
