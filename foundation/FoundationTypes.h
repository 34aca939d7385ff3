#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {
class AppConfig;
}

// Every component type of the app foundation, for templates and stages.
void registerFoundationTypes(engine::ComponentRegistry& registry);

// The registered defaults of the foundation's settings (the file-store key).
void registerFoundationSettings(engine::AppConfig& config);
