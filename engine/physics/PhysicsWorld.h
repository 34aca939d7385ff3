#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"

class b2World;

namespace engine {

// 2D rigid-body physics over Box2D, stepped at a fixed 1/60 s. Our world units are the
// engine's positions (canvas pixels); Box2D works in metres, and 100 units make a metre, so a
// 100-unit body has the size Box2D is tuned for and gravity is 981 units/s² downwards.
class PhysicsWorld {
  public:
    static constexpr float kPixelsPerMetre = 100;
    static constexpr double kFixedStep = 1.0 / 60;
    static constexpr Vec2 kDefaultGravity{0, -9.81f * kPixelsPerMetre};

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Units per second squared.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    std::unique_ptr<PhysicsBody> createBody(const BodyDef& def = {});

    // One fixed step.
    void step();
    // Adds dt to what is owed and runs the whole fixed steps it makes; returns how many ran.
    int advance(double dt);
    std::int64_t stepCount() const { return steps_; }

    b2World& native() { return *world_; }

  private:
    friend class PhysicsBody;

    std::unique_ptr<b2World> world_;
    std::vector<PhysicsBody*> bodies_;  // told when the world goes first
    double owed_ = 0;
    std::int64_t steps_ = 0;
};

}  // namespace engine
