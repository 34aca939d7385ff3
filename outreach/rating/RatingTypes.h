#pragma once

namespace engine {
class ComponentRegistry;
}

// The star popup, the two small rating popups, the pointing-hand hint and the rating texts:
// their components for the templates.
void registerRatingTypes(engine::ComponentRegistry& registry);
