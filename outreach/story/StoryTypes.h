#pragma once

namespace engine {
class ComponentRegistry;
}

// The story screens, the slogan banner and the story hint, and their entries in the links of
// the main menu's first-run help and of the parents' area.
void registerStoryTypes(engine::ComponentRegistry& registry);
