#pragma once

namespace engine {
class ComponentRegistry;
}

// The component types of keyboard mode and keyboard navigation, for templates and stages.
void registerKeyboardTypes(engine::ComponentRegistry& registry);
