#pragma once

namespace engine {
class ComponentRegistry;
}

// The play modes' component types for templates: the balloon chooser, the balloon and fruit
// games with their mascots, the two-stage balloon effect, fireworks, and 2D rigid bodies.
void registerModeTypes(engine::ComponentRegistry& registry);
