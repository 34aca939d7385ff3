#pragma once

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
// Force acts over one fixed step; Impulse changes the velocity at once.
enum class ForceMode { Force, Impulse };

// How a body starts. Lengths are in world units (PhysicsWorld::kPixelsPerMetre to a metre),
// angles in degrees, mass in kilograms. `size` is the box whose inertia the body gets, so that
// torque turns it; bodies have no collision shapes.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0;
    float mass = 1;
    float gravityScale = 1;
    Vec2 size{100, 100};
    bool simulated = true;
    bool fixedRotation = false;
};

// A rigid body of a PhysicsWorld, in world units. Destroying it removes it from the world; a
// body whose world is gone reads as zero and ignores every call.
class PhysicsBody {
  public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    bool inWorld() const { return body_ != nullptr; }

    Vec2 position() const;
    void setPosition(Vec2 position);
    // Degrees, counter-clockwise.
    float rotation() const;
    void setRotation(float degrees);
    // Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // Kilograms; at least 0.0001.
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const;
    void setGravityScale(float scale);
    BodyType type() const;
    void setType(BodyType type);

    // A body that is not simulated stays where it is put and keeps its velocity; an impulse
    // given meanwhile is in that velocity when simulation resumes.
    bool simulated() const;
    void setSimulated(bool simulated);

    // At the centre of mass; a force in kg·units/s², an impulse in kg·units/s.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addImpulse(Vec2 impulse) { addForce(impulse, ForceMode::Impulse); }
    // In kg·units²/s² (an impulse: kg·units²/s); positive turns counter-clockwise.
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

  private:
    friend class PhysicsWorld;
    PhysicsBody(PhysicsWorld& world, b2Body* body, Vec2 size, float mass);
    void applyMass();

    PhysicsWorld* world_;
    b2Body* body_;
    Vec2 size_;
    float mass_;
};

}  // namespace engine
