#pragma once

namespace engine {
class ComponentRegistry;
}

// The sound services for templates and stages (AudioManager, BackgroundMusicController), and
// their entries in the child profiles' links.
void registerAudioTypes(engine::ComponentRegistry& registry);
