#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {
class AppConfig;
}

// Every component type of the launch stage, main menu and gameplay shell, for templates and
// stages.
void registerShellTypes(engine::ComponentRegistry& registry);

// The registered defaults of the shell's settings (the feedback endpoint: empty).
void registerShellSettings(engine::AppConfig& config);
