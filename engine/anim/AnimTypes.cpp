#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/fx/ParticlePool.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void registerAnimTypes(ComponentRegistry& registry) {
    registry.add<Animator>(
        "Animator", [](Fields<Animator>& f) { f.field("controller", &Animator::controllerPath); });
    registry.add<SkeletonAnimation>("SkeletonAnimation", [](Fields<SkeletonAnimation>& f) {
        f.field("skeleton", &SkeletonAnimation::skeletonDataPath)
            .field("animation", &SkeletonAnimation::startingAnimation)
            .field("loop", &SkeletonAnimation::startingLoop)
            .field("timeScale", &SkeletonAnimation::timeScale)
            .field("unscaledTime", &SkeletonAnimation::unscaledTime);
    });
    registry.add<ParticleSystem>("ParticleSystem", [](Fields<ParticleSystem>& f) {
        f.field("duration", &ParticleSystem::duration)
            .field("loop", &ParticleSystem::loop)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("startColor", &ParticleSystem::startColor)
            .field("emission", &ParticleSystem::emissionEnabled)
            .field("simulationSpeed", &ParticleSystem::simulationSpeed)
            .field("unscaledTime", &ParticleSystem::useUnscaledTime);
    });
    registry.add<ParticlePool>("ParticlePool", [](Fields<ParticlePool>& f) {
        f.field("name", &ParticlePool::poolName).field("effects", &ParticlePool::effects);
    });
}

}  // namespace engine
