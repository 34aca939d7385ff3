#pragma once

namespace engine {
class ComponentRegistry;
}

// The localization components for templates and stages: LocaleManager, LocaleText_uGUI and
// langaugesWiseHeightChange.
void registerLocalizationTypes(engine::ComponentRegistry& registry);
