/*
 * Ties this folder's component types to the names used for them in data. For a type with data-set
 * fields, a callback pairs a string with a member pointer for each such field, and a type without
 * them is added by name alone. The strings are independent of the C++ identifiers, so a member can
 * be renamed here without changing the name that data uses.
 */
#include "foundation/keyboard/KeyboardTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "foundation/keyboard/EnableButtonOnKeyBoard.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/ExplicitNavigation.h"
#include "foundation/keyboard/KeyBoardIntialHelp.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/LanguageIntialHelpNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/keyboard/UsernameSubmitEventKeyboard.h"
#include "foundation/keyboard/nextbuttonHiglight.h"

namespace {

// The two scroll components declare the same four members separately, with no common base for
// them, so this is a template over the type. Renaming one of these members in just one class stops
// the build here.
template <class T>
void scrollFields(engine::Fields<T>& f) {
    f.field("itemScrollbar", &T::itemScrollbar)
        .field("ScrollContent", &T::ScrollContent)
        .field("Row_ID", &T::Row_ID)
        .field("TotalNoOFRow", &T::TotalNoOFRow);
}

}  // namespace

void registerKeyboardTypes(engine::ComponentRegistry& registry) {
    using KNC = KeyboardNavigationController;
    registry.add<KNC>("KeyboardNavigationController", [](engine::Fields<KNC>& f) {
        f.field("HighlightImage", &KNC::HighlightImage)
            .field("canvas", &KNC::canvas)
            .field("EventSystem", &KNC::EventSystem)
            .field("defaultCursor", &KNC::defaultCursor)
            .field("clickCursor", &KNC::clickCursor)
            .field("wifiObject", &KNC::wifiObject);
    });
    registry.add<KeyBoardIntialHelp>("KeyBoardIntialHelp");
    registry.add<EnableButtonOnKeyBoard>("EnableButtonOnKeyBoard");

    using EKN = ExplicitKeyboardNavigation;
    // The navigator's lstOfExplicitSelectables and lstOfDefaultSelectables are left out because
    // they are filled at run time, for example by TwoColumnGrid::apply, which also sets
    // IsListLoaded.
    registry.add<EKN>("ExplicitKeyboardNavigation", [](engine::Fields<EKN>& f) {
        f.field("explicitSelectables", &EKN::explicitSelectables)
            .field("defaultSelectables", &EKN::defaultSelectables)
            .field("IsListLoaded", &EKN::IsListLoaded)
            .field("isLeanRhymes", &EKN::isLeanRhymes)
            .field("isSingingMode", &EKN::isSingingMode);
    });
    registry.add<ExplicitNavigation>(
        "ExplicitNavigation", [](engine::Fields<ExplicitNavigation>& f) {
            f.field("Firstselectable", &ExplicitNavigation::Firstselectable)
                .field("isCallFromGamePlay", &ExplicitNavigation::isCallFromGamePlay);
        });
    // No fields are bound: the control list and the hold-off time are produced while the page
    // runs.
    registry.add<LanguageIntialHelpNavigation>("LanguageIntialHelpNavigation");
    registry.add<nextbuttonHiglight>("nextbuttonHiglight");
    // Img_BlackBG is not bound, since onEnable looks it up again and would overwrite a value from
    // data.
    registry.add<UsernameSubmitEventKeyboard>(
        "UsernameSubmitEventKeyboard", [](engine::Fields<UsernameSubmitEventKeyboard>& f) {
            f.field("DropDownBtn", &UsernameSubmitEventKeyboard::DropDownBtn);
        });
    registry.add<SelectScrollObject>("SelectScrollObject", scrollFields<SelectScrollObject>);
    registry.add<SelectScrollObjectHorizontal>("SelectScrollObjectHorizontal",
                                               scrollFields<SelectScrollObjectHorizontal>);
}
