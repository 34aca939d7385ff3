#pragma once

namespace engine {
class AppConfig;
class ComponentRegistry;
}  // namespace engine

// The parents' area's components for templates, and its entries in the links of the parental
// gate and the download popups.
void registerParentsTypes(engine::ComponentRegistry& registry);
// The settings of the parents' area: the home tab's follow and printables links.
void registerParentsSettings(engine::AppConfig& config);
