#pragma once

namespace engine {
class ComponentRegistry;
}

// The music room's components for templates, and its entries in the parental gate's links.
void registerMusicTypes(engine::ComponentRegistry& registry);
