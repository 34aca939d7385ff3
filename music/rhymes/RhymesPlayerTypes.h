#pragma once

namespace engine {
class ComponentRegistry;
}

// The nursery-rhymes player, the rhyme list, the delete lists and the toy phone's rhyme choice:
// their component types, and the routes of the parental gate, the main menu and the screen
// stack into them.
void registerRhymesPlayerTypes(engine::ComponentRegistry& registry);
void registerRhymesRoutes();
