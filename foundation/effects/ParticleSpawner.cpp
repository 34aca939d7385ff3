/*
 * Publishes the particle pool and its root object class-wide, and spawns and returns effects
 * through static functions that need no component at hand. The root is stored in awake and the
 * pool looked up in start; until then both functions log an error and refuse.
 */
#include "foundation/effects/ParticleSpawner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void ParticleSpawner::awake() {
    PartiplePoolRoot = engine::Ref<engine::Object>(object());
}

void ParticleSpawner::start() {
    ParticlePool =
        engine::Ref<engine::ParticlePool>(engine::ParticlePool::find(engine(), kPoolName));
    if (!ParticlePool.get()) {
        engine::Log::error(std::string("ParticleSpawner: no particle pool named \"") + kPoolName +
                           "\" in the stage");
    }
}

engine::Ref<engine::Object> ParticleSpawner::Spawn(std::string_view effectName,
                                                   engine::Vec3 position, engine::Object* parent) {
    // The first get reads the class-wide slot, the second the pool behind the reference, which is
    // null when there is none.
    engine::ParticlePool* pool = ParticlePool.get().get();
    if (!pool) {
        engine::Log::error("ParticleSpawner: the particle pool is not ready; no effect \"" +
                           std::string(effectName) + "\"");
        return {};
    }
    return pool->spawn(effectName, position, parent);
}

bool ParticleSpawner::sendBack(engine::Object* effect, double delay) {
    engine::ParticlePool* pool = ParticlePool.get().get();
    if (!pool) {
        engine::Log::error("ParticleSpawner: the particle pool is not ready; " +
                           (effect ? effect->name() : std::string("an effect")) +
                           " cannot go back to it");
        return false;
    }
    // The pool decides first: an object it refuses keeps its parent. With a delay of 2 an accepted
    // effect changes parent now and goes idle 2 s later.
    if (!pool->despawn(effect, delay)) return false;  // the pool logged why
    // Out of its user's hierarchy at once, so that hiding or destroying the user's screen
    // cannot take the pooled effect with it.
    if (engine::Object* root = PartiplePoolRoot.get().get()) effect->setParent(root);
    return true;
}
