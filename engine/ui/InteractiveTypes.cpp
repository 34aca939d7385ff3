/*
 * Ties the component names used in templates to the functions that describe each type's fields, so
 * that a registry passed in here learns all the interactive types in one call.
 */
#include "engine/ui/InteractiveTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void registerInputUiTypes(ComponentRegistry& registry) {
    // EventSystem's fields are listed here instead of in a describe function of its own. The
    // template name "firstSelected" differs from the member it sets, firstSelectedGameObject.
    registry.add<EventSystem>("EventSystem", [](Fields<EventSystem>& f) {
        f.field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
            .field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
            .field("firstSelected", &EventSystem::firstSelectedGameObject);
    });
    registry.add<Button>("Button", &Button::describe);
    registry.add<Toggle>("Toggle", &Toggle::describe);
    registry.add<ToggleGroup>("ToggleGroup", &ToggleGroup::describe);
    registry.add<Slider>("Slider", &Slider::describe);
    registry.add<Dropdown>("Dropdown", &Dropdown::describe);
    registry.add<InputField>("InputField", &InputField::describe);
    registry.add<ScrollRect>("ScrollRect", &ScrollRect::describe);
}

}  // namespace engine
