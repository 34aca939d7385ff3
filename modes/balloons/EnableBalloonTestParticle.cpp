/*
 * Starts a named countdown at each showing, stopping an older one first so that two never overlap,
 * and ends it with a call to the despawner; hiding cancels the countdown before restoring
 * emission.
 */
#include "modes/balloons/EnableBalloonTestParticle.h"

#include "engine/core/Object.h"
#include "foundation/effects/ParticleDespawner.h"
#include "modes/balloons/EnableBalloonParticle.h"

void EnableBalloonTestParticle::onEnable() {
    stopCoroutine(kBalloonDisable);
    startCoroutine(kBalloonDisable, balloonDisable());
}

void EnableBalloonTestParticle::onDisable() {
    stopCoroutine(kBalloonDisable);
    setBalloonEmission(object(), true);
}

engine::Co EnableBalloonTestParticle::balloonDisable() {
    co_await engine::waitForSeconds(8);
    if (auto* despawner = object()->getComponent<ParticleDespawner>())
        despawner->onParticleDespawner();
}
