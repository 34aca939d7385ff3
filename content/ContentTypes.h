#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {
class AppConfig;
}

// Settings: the delivery service's download rate in bytes per second ("250000", as on a
// phone), and the photos web folder of the older bundle cache (never fetched).
inline constexpr const char* kPackBandwidthSetting = "PackBandwidth";

// Every component type of the picture catalogue, the content managers and the content-pack
// follower, for templates and stages; also fills the hooks through which the foundation reaches
// them (the child's catalogue, the sound-pack clips).
void registerContentTypes(engine::ComponentRegistry& registry);

// The registered defaults of the content settings (the web folders of the older bundle cache,
// the pack bandwidth).
void registerContentSettings(engine::AppConfig& config);
