#pragma once

#include "engine/core/ComponentRegistry.h"

// The component types of the launch stage, the quit popup, the main menu and the parental
// gate, for templates and stages; registerShellTypes calls it.
void registerLaunchMenuTypes(engine::ComponentRegistry& registry);
