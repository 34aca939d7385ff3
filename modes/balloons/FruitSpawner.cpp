/*
 * Supplies the fruit game's numbers and its world gravity. Enabling saves the physics world's
 * gravity and sets one scaled to the play area, and disabling puts the saved value back. The row
 * table serves both sides: the spawner takes the pauses from it, and each fruit takes mass and
 * gravity scale.
 */
#include "modes/balloons/FruitSpawner.h"

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectLayout.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/profiles/MultiUserController.h"
#include "modes/balloons/FruitExplosion.h"

bool FruitSpawner::fruitRow(int value, FruitSpeed& out) {
    switch (value) {
        // The order is shortest pause, longest pause, mass, gravity scale; higher speeds mean
        // shorter pauses, lighter fruit and a stronger pull.
        case 1:
            out = {2.8f, 3.5f, 1.5f, 0.5f};
            return true;
        case 2:
            out = {1.8f, 2.3f, 1.0f, 1.12f};
            return true;
        case 3:
            out = {1.0f, 1.6f, 0.75f, 1.85f};
            return true;
        default:
            return false;
    }
}

void FruitSpawner::awake() {
    if (!Instance->get()) Instance = engine::Ref<FruitSpawner>(this);
    BalloonSpawner::awake();
}

engine::Object* FruitSpawner::playAreaOf(engine::Object* spawner) {
    if (!spawner) return nullptr;
    engine::Object* area = spawner->parent();
    return area ? area : spawner;
}

float FruitSpawner::canvasPerUnit(engine::Object* playArea) {
    const float height = playArea ? engine::worldRect(playArea).height : 0;
    // A height of 720 gives 45; without an area, or with a height of 0, 640 is assumed and gives
    // 40.
    return (height > 0 ? height : 640) / FruitExplosion::kUnitsPerHeight;
}

void FruitSpawner::onEnable() {
    BalloonSpawner::onEnable();
    engine::PhysicsWorld& world = engine::Rigidbody2D::worldOf(engine());
    // Must be read before the gravity is changed below, or onDisable would restore the game's own
    // value.
    savedGravity_ = world.gravity();
    gravitySet_ = true;
    // At 40 canvas units per fruit unit this is 392.4 downwards.
    world.setGravity({0, -FruitExplosion::kGravity * canvasPerUnit(playAreaOf(object()))});
}

void FruitSpawner::onDisable() {
    BalloonSpawner::onDisable();
    // The flag keeps a disable without a matching enable from writing a gravity that was never
    // saved.
    if (gravitySet_) engine::Rigidbody2D::worldOf(engine()).setGravity(savedGravity_);
    gravitySet_ = false;
}

void FruitSpawner::CheckForSpeed() {
    FruitSpeed row{};
    if (!fruitRow(MultiUserController::Instance()->GetCurrentChildValueInt(kSpeedKey), row)) return;
    SpawnminDelay = row.minDelay;
    SpawnmaxDelay = row.maxDelay;
}

void FruitSpawner::SpawnRandomFood(int n) {
    if (n < 0 || n >= static_cast<int>(Fruitobject.size())) return;
    makeAtPoint(Fruitobject[static_cast<size_t>(n)]);
}

void FruitSpawner::PlayClip() {
    if (!AudioManager::Instance()->SoundStatus) return;
    engine::AudioSource* source = audioSource.get();
    // Two clips alternate; with fewer the cut is silent rather than reading past the list.
    if (!source || FruitCutSplash.size() < 2) return;
    source->setClip(nullptr);
    // The flag starts false, so the first cut plays clip 1, the next clip 0, and so on.
    if (isCallFirstAudioSource) {
        isCallFirstAudioSource = false;
        source->setClip(FruitCutSplash[0]);
    } else {
        isCallFirstAudioSource = true;
        source->setClip(FruitCutSplash[1]);
    }
    source->play();
}
