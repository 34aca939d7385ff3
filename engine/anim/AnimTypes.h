#pragma once

namespace engine {

class ComponentRegistry;

// Registers the animation and effect components for templates:
//   <Animator controller="Animators/Door"/>
//   <SkeletonAnimation skeleton="Skeletons/Lion" animation="Idle" loop="true" timeScale="1"/>
//   <ParticleSystem duration="1" loop="false" playOnAwake="true" startLifetime="0.5"
//                   startColor="#FFCC00" emission="true" simulationSpeed="1"
//                   lifetimeMin="0.3" startColorMax="#FF8800" rate="20" bursts="0:30;0.5:10"
//                   shape="Circle" radius="10" angle="30" speed="100,300" size="8,16"
//                   rotation="0,360" spin="-90,90" gravity="200" drag="0.5"
//                   sizeOverLife="1,0.2" colorOverLife="#FFFFFF00" sprite="Sprites/Particles/Dot"
//                   maxParticles="200"/>
//   <TweenAnimation property="rotate" end="-12" duration="0.1" delay="0" ease="OutBack"
//                   id="CymbalAnim" autoPlay="false"/>
//   <ParticlePool name="ParticleSpawn" effects="key_flash=Prefabs/Effects/KeyFlash:2"/>
void registerAnimTypes(ComponentRegistry& registry);

}  // namespace engine
