/*
 * Gives an effect two ways back to the pool, its own timer and the class-wide clear event, both
 * ending in onParticleDespawner. A flag lets only the first of them act in each showing.
 */
#include "foundation/effects/ParticleDespawner.h"

#include "foundation/effects/ParticleDespawnSignal.h"
#include "foundation/effects/ParticleSpawner.h"

namespace {
constexpr const char* kDespawnObject = "DespawnObject";
}

void ParticleDespawner::onEnable() {
    isTransformDespawn = false;
    ParticleDespawnSignal::onParticleDespawner->join([this] { onParticleDespawner(); }, this);
    if (isAutomaticDespawner) {
        stopCoroutine(kDespawnObject);
        startCoroutine(kDespawnObject, despawnObject());
    }
}

void ParticleDespawner::onDisable() {
    // The handler holds this component's pointer, so it must leave the event before the effect
    // sits hidden in the pool.
    ParticleDespawnSignal::onParticleDespawner->leaveAll(this);
}

engine::Co ParticleDespawner::despawnObject() {
    co_await engine::waitForSeconds(Delay);
    onParticleDespawner();
}

void ParticleDespawner::onParticleDespawner() {
    if (isTransformDespawn) return;
    isTransformDespawn = true;
    // When the event comes first, the timer has nothing left to do.
    stopCoroutine(kDespawnObject);
    ParticleSpawner::sendBack(object(), Delay);
}
