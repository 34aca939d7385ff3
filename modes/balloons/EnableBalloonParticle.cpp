/*
 * Switches balloon particles off and a balloon object on, in a timed sequence that restarts each
 * time the component is enabled and is dropped when it is disabled.
 */
#include "modes/balloons/EnableBalloonParticle.h"

#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"

// Covers the effect itself and three named parts. A null effect, an absent part or one without a
// ParticleSystem is skipped.
void setBalloonEmission(engine::Object* effect, bool on) {
    if (!effect) return;
    auto set = [on](engine::Object* o) {
        if (!o) return;
        if (auto* ps = o->getComponent<engine::ParticleSystem>()) ps->emissionEnabled = on;
    };
    set(effect);
    for (const char* part : {"balloon-orange", "balloon-violet", "balloon-yellow"})
        set(effect->find(part));
}

void EnableBalloonParticle::onEnable() {
    stopCoroutine(kBalloonEnable);
    startCoroutine(kBalloonEnable, balloonEnable());
}

void EnableBalloonParticle::onDisable() {
    stopCoroutine(kBalloonEnable);
}

// Emission of the sibling "balloon-test" stops after 3 s, and the own child "balloon" appears 1 s
// later, at 4 s. Both are looked up only when needed, so either may be absent.
engine::Co EnableBalloonParticle::balloonEnable() {
    co_await engine::waitForSeconds(3);
    engine::Object* parent = object()->parent();
    setBalloonEmission(parent ? parent->find("balloon-test") : nullptr, false);
    co_await engine::waitForSeconds(1);
    if (engine::Object* balloon = object()->find("balloon")) balloon->setActive(true);
}
