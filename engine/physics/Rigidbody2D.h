#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Engine;

// A rigid body for an object, in the engine's physics world. Before each frame's fixed steps a
// body takes its object's world position and rotation when it is not simulated (so it travels
// with its parent) or when code moved the object; after them a simulated body writes its
// position and rotation back to the object. A hidden object's body is not simulated.
// Settings made before the body exists (before the component wakes) are kept for it.
class Rigidbody2D : public Component {
  public:
    // The engine's physics world: made on first use and advanced before each update by the
    // frame's scaled time, in fixed steps of 1/60 s.
    static PhysicsWorld& worldOf(Engine& engine);

    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float mass() const { return def_.mass; }
    void setMass(float mass);
    float gravityScale() const { return def_.gravityScale; }
    void setGravityScale(float scale);
    BodyType bodyType() const { return def_.type; }
    void setBodyType(BodyType type);
    bool simulated() const { return def_.simulated; }
    void setSimulated(bool simulated);
    // The box whose inertia the body gets, in world units; read when the body is made.
    void setSize(Vec2 size) { def_.size = size; }

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    // The body, once the component has woken.
    PhysicsBody* body() const { return body_.get(); }

    // Frame steps, run by the world's frame hook.
    void takeTransform();
    void giveTransform();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool drivesItsObject() const;
    void remember();

    BodyDef def_;
    std::unique_ptr<PhysicsBody> body_;
    Vec2 lastPosition_;  // the object's world pose as the body last left it
    float lastRotation_ = 0;
};

}  // namespace engine
