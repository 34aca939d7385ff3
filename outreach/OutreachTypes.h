#pragma once

namespace engine {
class AppConfig;
class ComponentRegistry;
}  // namespace engine

// The outreach services (rating, sharing, the shop, the maker's other apps) for the main stage,
// and their entries in the links of the libraries below.
void registerOutreachTypes(engine::ComponentRegistry& registry);
// The outreach settings: the product page, the story file's name, the shop's links, the other
// apps' campaign word.
void registerOutreachSettings(engine::AppConfig& config);
