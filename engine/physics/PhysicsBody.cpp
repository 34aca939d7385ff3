/*
 * Wraps one Box2D body so that callers work in world units and degrees, converted on the way in
 * and out. Size and mass are kept here too, because applyMass() has to work out Box2D's mass data
 * again when the mass or the type changes. Without a body the getters return zero, false or
 * Static, and the setters leave Box2D alone.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2DUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace box2d_units;

PhysicsBody::PhysicsBody(PhysicsWorld& world, b2Body* body, Vec2 size, float mass)
    : world_(&world), body_(body), size_(size), mass_(std::max(mass, kMinimumMass)) {
    applyMass();
}

PhysicsBody::~PhysicsBody() {
    // A null world_ skips both steps. Box2D refuses to destroy a body during a step, so this must
    // not run from a contact callback.
    if (!world_) return;
    world_->world_->DestroyBody(body_);
    std::erase(world_->bodies_, this);
}

void PhysicsBody::applyMass() {
    if (!body_) return;
    const b2Vec2 size = toMetres(size_);
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    // A box of 3 by 1 metres with mass 2 gets 2 * (9 + 1) / 12, about 1.67. Box2D ignores mass
    // data for bodies that are not dynamic, so mass_ holds the value until setType() makes the
    // body dynamic.
    data.I = mass_ * (size.x * size.x + size.y * size.y) / 12.0f;  // a solid box
    body_->SetMassData(&data);
}

Vec2 PhysicsBody::position() const {
    return body_ ? toUnits(body_->GetPosition()) : Vec2{};
}

void PhysicsBody::setPosition(Vec2 position) {
    // Moves the body at once, without colliding on the way; its angle is passed back in because
    // SetTransform sets both.
    if (body_) body_->SetTransform(toMetres(position), body_->GetAngle());
}

float PhysicsBody::rotation() const {
    return body_ ? body_->GetAngle() * kDegrees : 0;
}

void PhysicsBody::setRotation(float degrees) {
    if (body_) body_->SetTransform(body_->GetPosition(), degrees / kDegrees);
}

Vec2 PhysicsBody::velocity() const {
    return body_ ? toUnits(body_->GetLinearVelocity()) : Vec2{};
}

void PhysicsBody::setVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity(toMetres(velocity));
}

float PhysicsBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : 0;
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void PhysicsBody::setMass(float mass) {
    mass_ = std::max(mass, kMinimumMass);
    applyMass();
}

float PhysicsBody::gravityScale() const {
    return body_ ? body_->GetGravityScale() : 0;
}

void PhysicsBody::setGravityScale(float scale) {
    if (body_) body_->SetGravityScale(scale);
}

BodyType PhysicsBody::type() const {
    if (!body_) return BodyType::Static;
    switch (body_->GetType()) {
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_staticBody:
            return BodyType::Static;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

void PhysicsBody::setType(BodyType type) {
    if (!body_) return;
    body_->SetType(toBox2D(type));
    applyMass();  // Box2D resets mass and inertia on a change of type
}

bool PhysicsBody::simulated() const {
    return body_ && body_->IsEnabled();
}

void PhysicsBody::setSimulated(bool simulated) {
    if (body_) body_->SetEnabled(simulated);
}

void PhysicsBody::addForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    // An impulse changes the velocity immediately, while a force acts over the next step. The true
    // argument wakes a sleeping body.
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(toMetres(force), true);
    else
        body_->ApplyForceToCenter(toMetres(force), true);
}

void PhysicsBody::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    // Torque contains length squared, so it is divided by the scale twice, where a force needs it
    // once.
    const float metric = torque / (kPpm * kPpm);
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(metric, true);
    else
        body_->ApplyTorque(metric, true);
}

}  // namespace engine
