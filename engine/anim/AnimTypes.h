#pragma once

namespace engine {

class ComponentRegistry;

// Registers the animation and effect components for templates:
//   <Animator controller="Animators/Door"/>
//   <SkeletonAnimation skeleton="Skeletons/Lion" animation="Idle" loop="true" timeScale="1"/>
//   <ParticleSystem duration="1" loop="false" playOnAwake="true" startLifetime="0.5"
//                   startColor="#FFCC00" emission="true" simulationSpeed="1"/>
//   <ParticlePool name="ParticleSpawn" effects="key_flash=Prefabs/Effects/KeyFlash:2"/>
void registerAnimTypes(ComponentRegistry& registry);

}  // namespace engine
