/*
 * Drives one fruit from throw to removal. At the start it takes mass and gravity from the speed
 * setting, pushes itself along its own up direction and arms a timed removal. The first pointer
 * entry swaps the whole fruit for its pieces: the fruit leaves the simulation, each matching child
 * enters it with its own push, and the removal is armed again with a shorter delay. Lengths are
 * worked out in fruit units and multiplied by the scale where they reach a body.
 */
#include "modes/balloons/FruitExplosion.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "foundation/profiles/MultiUserController.h"
#include "modes/balloons/BalloonSpawner.h"
#include "modes/balloons/FruitSpawner.h"

namespace {
constexpr float kCutDelay = 4;
}

void FruitExplosion::CheckForSpeed() {
    FruitSpawner::FruitSpeed row{};
    // A speed value without a row returns here, so mass and gravity scale keep their present
    // values, 1 and 1 unless set elsewhere.
    if (!FruitSpawner::fruitRow(
            MultiUserController::Instance()->GetCurrentChildValueInt(BalloonSpawner::kSpeedKey),
            row))
        return;
    InitMassValue = row.mass;
    InitGravityValue = row.gravityScale;
}

engine::Object* FruitExplosion::playArea() const {
    return FruitSpawner::playAreaOf(object()->parent());
}

float FruitExplosion::scale() const {
    return FruitSpawner::canvasPerUnit(playArea());
}

engine::Vec2 FruitExplosion::fruitPosition() const {
    engine::Object* area = playArea();
    const engine::Vec2 centre = area ? engine::worldRect(area).center() : engine::Vec2{568, 320};
    const engine::Vec2 at = engine::worldPosition(object()).xy();
    const float s = scale();
    // With a play area 640 high the scale is 40, so a fruit at (768, 420) around a centre of (568,
    // 320) is at (5, 2.5).
    return {(at.x - centre.x) / s, (at.y - centre.y) / s};
}

void FruitExplosion::start() {
    CheckForSpeed();
    if (auto* body = object()->getComponent<engine::Rigidbody2D>()) {
        const float s = scale();
        body->setGravityScale(InitGravityValue);
        // Set before the push, since the speed that an impulse gives depends on the mass.
        body->setMass(InitMassValue);
        const float push = static_cast<float>(engine().random().range(18, 20));
        // Degrees to radians; at rotation 0 the sine is 0 and the cosine 1, so the push goes
        // straight up.
        const float turn = engine::worldRotation(object()) * 3.14159265f / 180;
        // Impulses scale with length, torques with length squared.
        body->addForce({-std::sin(turn) * push * s, std::cos(turn) * push * s},
                       engine::ForceMode::Impulse);
        body->addTorque(static_cast<float>(engine().random().range(-25, 30)) * s * s);
    }
    DestroyObject();
}

void FruitExplosion::DestroyObject() {
    // Stopping the running countdown lets a cut replace what is left of the 15 s. Set delay before
    // calling, because the new countdown reads it.
    stopCoroutine(kDestroyObject);
    startCoroutine(kDestroyObject, destroyAfter());
}

engine::Co FruitExplosion::destroyAfter() {
    co_await engine::waitForSeconds(delay);
    engine::Object::destroy(object());
}

void FruitExplosion::onPointerEnter(engine::PointerEventData&) {
    // True until the first cut, so a pointer that enters again can't push the pieces twice.
    if (!_isDrag) return;
    _isDrag = false;
    if (engine::Object* shadow = Shadow_Image.get()) shadow->setActive(false);
    if (auto* button = object()->getComponent<engine::Button>()) button->setInteractable(false);
    if (FruitSpawner* spawner = FruitSpawner::Instance->get()) spawner->PlayClip();
    for (const auto& effect : array_ParticleObject)
        if (engine::Object* o = effect.get()) o->setActive(true);
    if (engine::Object* splash = SplashParticle.get()) splash->setActive(true);
    if (auto* body = object()->getComponent<engine::Rigidbody2D>()) body->setSimulated(false);

    const std::string& fruit = object()->name();
    const engine::Vec2 at = fruitPosition();
    const float s = scale();
    for (engine::Object* child : object()->children()) {
        auto* piece = child->getComponent<engine::Rigidbody2D>();
        const std::string& name = child->name();
        // Only children with a body and the fruit's name inside their own count as pieces: for a
        // fruit named "Apple", "Apple_L" does and "Shadow" doesn't.
        if (!piece || name.find(fruit) == std::string::npos) continue;
        // Simulated before the push, so the push moves it.
        piece->setSimulated(true);
        auto& random = engine().random();
        bool pushed = true;
        float a = 0;
        if (name.find("_L") != std::string::npos)
            a = random.range(-100.0f, 0.0f);
        else if (name.find("_M") != std::string::npos)
            a = random.range(0.0f, 30.0f);
        else if (name.find("_R") != std::string::npos)
            a = random.range(30.0f, 100.0f);
        else
            pushed = false;
        if (pushed) {
            const float b = random.range(-25.0f, 30.0f);
            // For a left piece of a fruit at (5, 2.5), with a = -40, b = 10 and scale 40, the push
            // is (-1400, 500).
            piece->addForce({(at.x + a) * s, (at.y + b) * s}, engine::ForceMode::Impulse);
        }
        piece->addTorque(static_cast<float>(random.range(-30, 30)) * s * s);
        startCoroutine(OnExplode(engine::Ref<engine::Rigidbody2D>(piece)));
    }
    delay = kCutDelay;
    DestroyObject();
}

engine::Co FruitExplosion::OnExplode(engine::Ref<engine::Rigidbody2D> explode) {
    co_await engine::waitForSeconds(kPieceDelay);
    // The piece may be gone once the wait ends, so the reference is checked before use.
    if (engine::Rigidbody2D* piece = explode.get()) piece->setGravityScale(kPieceGravity);
}
