/*
 * Runs a timed sequence from each enabling. With a Delay of 3, both paths take 6 s: the pooled one
 * waits 3 s here and gives the pool the other 3.
 */
#include "foundation/effects/DestroyObject.h"

#include "engine/core/Object.h"
#include "foundation/effects/ParticleSpawner.h"

namespace {
constexpr const char* kDespawnObject = "DespawnObject";
}

void DestroyObject::onEnable() {
    // A sequence left from an earlier showing must not end this one early.
    stopCoroutine(kDespawnObject);
    startCoroutine(kDespawnObject, despawnObject());
}

engine::Co DestroyObject::despawnObject() {
    co_await engine::waitForSeconds(Delay);
    if (despawn) {
        ParticleSpawner::sendBack(object(), Delay);  // the pool's own timed return
        co_return;
    }
    co_await engine::waitForSeconds(Delay);
    engine::Object::destroy(object());
}
