#pragma once

namespace engine {
class ComponentRegistry;
}

// Vibration, WebP pictures, the pooled effects with their despawners, and the small
// screen-change components, for templates and stages.
void registerEffectTypes(engine::ComponentRegistry& registry);
