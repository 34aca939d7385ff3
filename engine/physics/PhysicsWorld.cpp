#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DUnits.h"

namespace engine {

using namespace box2d_units;

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(toMetres(kDefaultGravity))) {}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
}

Vec2 PhysicsWorld::gravity() const {
    return toUnits(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity(toMetres(gravity));
}

std::unique_ptr<PhysicsBody> PhysicsWorld::createBody(const BodyDef& def) {
    b2BodyDef d;
    d.type = toBox2D(def.type);
    d.position = toMetres(def.position);
    d.angle = def.rotation / kDegrees;
    d.gravityScale = def.gravityScale;
    d.enabled = def.simulated;
    d.fixedRotation = def.fixedRotation;
    // A child's game has a handful of bodies; sleeping would only make a body miss a later
    // change of gravity scale.
    d.allowSleep = false;
    b2Body* body = world_->CreateBody(&d);
    std::unique_ptr<PhysicsBody> handle(new PhysicsBody(*this, body, def.size, def.mass));
    bodies_.push_back(handle.get());
    return handle;
}

void PhysicsWorld::step() {
    world_->Step(static_cast<float>(kFixedStep), kVelocityIterations, kPositionIterations);
    ++steps_;
}

int PhysicsWorld::advance(double dt) {
    owed_ += std::max(dt, 0.0);
    // A hair of tolerance, so that 60 frames of 1/60 s make 60 steps despite rounding.
    const auto n = static_cast<int>(std::floor(owed_ / kFixedStep + 1e-9));
    owed_ = std::max(0.0, owed_ - n * kFixedStep);
    for (int i = 0; i < n; ++i) step();
    return n;
}

}  // namespace engine
