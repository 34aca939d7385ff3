#include "engine/fx/ParticleSystem.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        playSelf();
        return;
    }
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true)) ps->playSelf();
}

void ParticleSystem::stop(bool withChildren, bool clear) {
    if (!withChildren) {
        stopSelf(clear);
        return;
    }
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true)) ps->stopSelf(clear);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (!withChildren) return phase_ != Phase::Stopped;
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true))
        if (ps->phase_ != Phase::Stopped) return true;
    return false;
}

void ParticleSystem::playSelf() {
    if (phase_ == Phase::Emitting) return;
    phase_ = Phase::Emitting;
    time_ = 0;
    emitted_ = false;
    stopCalled_ = false;
}

void ParticleSystem::stopSelf(bool clear) {
    if (phase_ == Phase::Stopped) return;
    stopCalled_ = true;
    if (clear) {
        finish();
        return;
    }
    if (phase_ == Phase::Emitting) beginDraining(0);
}

void ParticleSystem::beginDraining(double alreadyPassed) {
    phase_ = Phase::Draining;
    drainLeft_ = startLifetime - alreadyPassed;
    if (!emitted_ || drainLeft_ <= kTimeEpsilon) finish();
}

void ParticleSystem::finish() {
    phase_ = Phase::Stopped;
    onStopped.raise();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    // A hidden effect keeps no particles; shown again it starts over.
    phase_ = Phase::Stopped;
    time_ = 0;
    stopCalled_ = false;
}

void ParticleSystem::update() {
    const Clock& clock = engine().clock();
    double dt = (useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * simulationSpeed;
    if (phase_ == Phase::Emitting) {
        time_ += dt;
        if (emissionEnabled) emitted_ = true;
        if (time_ >= duration - kTimeEpsilon) {
            if (loop && duration > 0) {
                time_ = std::fmod(time_, static_cast<double>(duration));
            } else {
                const double over = time_ - duration;
                time_ = duration;
                beginDraining(over > 0 ? over : 0);
            }
        }
        return;
    }
    if (phase_ == Phase::Draining) {
        drainLeft_ -= dt;
        if (drainLeft_ <= kTimeEpsilon) finish();
    }
}

}  // namespace engine
