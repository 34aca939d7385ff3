/*
 * Keeps scene objects and rigid bodies in step through one world per engine. The first use builds
 * that world with a frame hook, which copies object poses into bodies, advances the world and
 * copies the results back. The remembered pose links the two copies: an object found elsewhere was
 * moved by something other than its body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// The engine's world and the bodies that follow objects, as one service.
struct PhysicsSync {
    PhysicsWorld world;
    std::vector<Ref<Rigidbody2D>> bodies;
};

PhysicsSync& syncOf(Engine& engine) {
    if (auto* sync = engine.service<PhysicsSync>()) return *sync;
    auto sync = std::make_shared<PhysicsSync>();
    engine.services().set(sync);
    // The hook holds its own share of the sync, and later calls find the service and return early,
    // so it is added once.
    engine.addFrameHook(FramePhase::Outside, [&engine, sync] {
        // Emptied references are dropped here, so onDestroy() can leave the list alone.
        std::erase_if(sync->bodies, [](const Ref<Rigidbody2D>& b) { return !b; });
        const auto bodies = sync->bodies;  // a body may be added or destroyed by another's sync
        for (auto& b : bodies)
            if (b) b->takeTransform();
        // With no whole step there is nothing to write back: at 1/120 s a frame, the first advance
        // returns 0 and the second 1.
        if (sync->world.advance(engine.clock().deltaTime()) == 0) return;
        for (auto& b : bodies)
            if (b) b->giveTransform();
    });
    return *sync;
}

// Moves an object in the plane to a world position, keeping its depth.
void placeObject(Object* o, Vec2 position) {
    setWorldPosition(o, {position.x, position.y, worldPosition(o).z});
}

// Turns an object to a world rotation, whatever its parent's.
void turnObject(Object* o, float degrees) {
    const Object* parent = o->parent();
    // With the parent at 30 degrees, a world rotation of 90 is stored as a local 60.
    o->transform().localEulerAngles.z = degrees - (parent ? worldRotation(parent) : 0.0f);
}

}  // namespace

PhysicsWorld& Rigidbody2D::worldOf(Engine& engine) {
    return syncOf(engine).world;
}

void Rigidbody2D::awake() {
    PhysicsSync& sync = syncOf(engine());
    def_.position = worldPosition(object()).xy();
    def_.rotation = worldRotation(object());
    body_ = sync.world.createBody(def_);
    // def_.simulated stays as asked, so onEnable() can apply it later.
    if (!isActiveAndEnabled()) body_->setSimulated(false);
    remember();
    sync.bodies.push_back(this);
}

void Rigidbody2D::onEnable() {
    if (body_) body_->setSimulated(def_.simulated);
}

void Rigidbody2D::onDisable() {
    if (body_) body_->setSimulated(false);
}

void Rigidbody2D::onDestroy() {
    body_.reset();
}

// When false, the object leads and the body follows; a kinematic body still leads.
bool Rigidbody2D::drivesItsObject() const {
    return body_ && body_->simulated() && def_.type != BodyType::Static;
}

// Reads the pose back from the object, not the body, so rounding in the parent's conversion
// doesn't look like a move to the exact comparison in takeTransform().
void Rigidbody2D::remember() {
    lastPosition_ = worldPosition(object()).xy();
    lastRotation_ = worldRotation(object());
}

void Rigidbody2D::takeTransform() {
    if (!body_) return;
    const Vec2 p = worldPosition(object()).xy();
    const float r = worldRotation(object());
    // A moved parent changes the world pose too, so a driven body is then placed anew.
    if (drivesItsObject() && p == lastPosition_ && r == lastRotation_) return;
    body_->setPosition(p);
    body_->setRotation(r);
    remember();
}

void Rigidbody2D::giveTransform() {
    if (!drivesItsObject()) return;
    placeObject(object(), body_->position());
    turnObject(object(), body_->rotation());
    remember();
}

Vec2 Rigidbody2D::position() const {
    return body_ ? body_->position() : def_.position;
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (!body_) {
        def_.position = position;
        return;
    }
    body_->setPosition(position);
    placeObject(object(), position);
    // Without this the next takeTransform() would take the placement for an outside move.
    remember();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->rotation() : def_.rotation;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!body_) {
        def_.rotation = degrees;
        return;
    }
    body_->setRotation(degrees);
    turnObject(object(), degrees);
    remember();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? body_->velocity() : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (body_) body_->setVelocity(velocity);
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->angularVelocity() : 0;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_) body_->setAngularVelocity(degreesPerSecond);
}

void Rigidbody2D::setMass(float mass) {
    // The raised value is what mass() reports: setting 0 gives 0.0001.
    def_.mass = std::max(mass, 0.0001f);
    if (body_) body_->setMass(def_.mass);
}

void Rigidbody2D::setGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) body_->setGravityScale(scale);
}

void Rigidbody2D::setBodyType(BodyType type) {
    def_.type = type;
    if (body_) body_->setType(type);
}

// While the component is inactive only the wish is stored.
void Rigidbody2D::setSimulated(bool simulated) {
    def_.simulated = simulated;
    if (body_ && isActiveAndEnabled()) body_->setSimulated(simulated);
}

// A push is not saved up: without a body it is dropped.
void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (body_) body_->addForce(force, mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (body_) body_->addTorque(torque, mode);
}

}  // namespace engine
