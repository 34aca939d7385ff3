#pragma once

namespace engine {
class ComponentRegistry;
}

// The play modes' component types for templates: the balloon chooser, the balloon and fruit
// games with their mascots, the two-stage balloon effect, fireworks, 2D rigid bodies, and the
// toy phone with its status bars.
void registerModeTypes(engine::ComponentRegistry& registry);
