#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI toolkit's interactive components for templates: EventSystem, Button,
// Toggle, ToggleGroup, Slider, Dropdown, InputField, ScrollRect. Handlers (a button's onClick,
// a field's validator) are code; templates set looks, states, ranges, options and references
// (paths inside the template: selectOnUp="Panel/Btn_Yes", group="Tabs").
void registerInputUiTypes(ComponentRegistry& registry);

}  // namespace engine
