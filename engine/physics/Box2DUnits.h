/*
 * Holds the scale between the two systems: lengths and velocities are divided by kPpm on the way
 * into Box2D and multiplied by it on the way out.
 */
#pragma once

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

// Conversions between our world units and Box2D's metres, shared by the physics sources only.
namespace engine::box2d_units {

inline constexpr float kPpm = PhysicsWorld::kPixelsPerMetre;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
inline constexpr float kMinimumMass = 0.0001f;
// Degrees in one radian, about 57.3: multiply a Box2D angle by it, or divide degrees by it to go
// back.
inline constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

inline b2Vec2 toMetres(Vec2 v) {
    return {v.x / kPpm, v.y / kPpm};
}
inline Vec2 toUnits(b2Vec2 v) {
    return {v.x * kPpm, v.y * kPpm};
}

inline b2BodyType toBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace engine::box2d_units
