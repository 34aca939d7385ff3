/*
 * Checks the physics world against hand-worked mechanics: free fall, impulses, torque, and the
 * fixed step that advance() cuts time into. It also covers bodies that are switched off, change
 * type or outlive their world. Tests create bodies through the world, push them, run time forward
 * and compare the motion with the formula, within the error of the integrator.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Equal to the world's own fixed step, so one advance(kFrame) is expected to run one step.
constexpr double kFrame = 1.0 / 60;

BodyDef at(Vec2 position) {
    BodyDef d;
    d.position = position;
    return d;
}

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void runSeconds(double seconds) {
        // Rounded rather than cut off: 1.0 / kFrame could land just under 60 in floating point and
        // lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            world.advance(kFrame);
    }
    PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, FallsAsGravityTimesItsScaleForOneSecond) {
    EXPECT_EQ(world.gravity().x, 0);
    EXPECT_FLOAT_EQ(world.gravity().y, -981);
    for (float scale : {1.0f, 0.5f, 4.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        auto body = world.createBody(at({10, 500}));
        body->setGravityScale(scale);
        const auto before = world.stepCount();
        runSeconds(1.0);
        EXPECT_EQ(world.stepCount() - before, 60) << "one fixed step per 1/60 s";
        const double g = 981.0 * scale;
        EXPECT_NEAR(body->velocity().y, -g * 1.0, 0.01 * g + 1e-3);  // v = g·t
        // s = ½·g·t²; the semi-implicit integrator leads by ½·g·t·dt (about 1.7 % here).
        const double fallen = 500 - body->position().y;
        // Over 60 steps at full scale the sum is 981 / 3600 * (1 + 2 + ... + 60) = 498.7 against
        // the exact 490.5. That lead of 8.2 fits the 2 % allowance of 19.6.
        EXPECT_NEAR(fallen, 0.5 * g, 0.02 * g + 1e-3);
        EXPECT_FLOAT_EQ(body->position().x, 10);
    }
}

TEST_F(PhysicsWorldTest, AdvanceRunsOnlyWholeFixedSteps) {
    auto body = world.createBody();
    EXPECT_EQ(world.advance(kFrame / 2), 0);
    EXPECT_EQ(body->position(), Vec2(0, 0));
    EXPECT_EQ(world.advance(kFrame / 2), 1) << "the owed halves make one step";
    // Two whole steps run and half a step stays owed, so the next half frame completes a third.
    EXPECT_EQ(world.advance(2.5 * kFrame), 2);
    EXPECT_EQ(world.advance(0.5 * kFrame), 1);
    EXPECT_EQ(world.advance(-1), 0);
}

TEST_F(PhysicsWorldTest, ImpulseChangesVelocityByImpulseOverMass) {
    world.setGravity({0, 0});
    auto body = world.createBody();
    body->setMass(2);
    body->addImpulse({300, -100});
    EXPECT_NEAR(body->velocity().x, 150, 1e-3);
    EXPECT_NEAR(body->velocity().y, -50, 1e-3);
    runSeconds(1.0);
    EXPECT_NEAR(body->position().x, 150, 0.5);
    EXPECT_NEAR(body->position().y, -50, 0.5);

    body->setMass(0);  // refused: a massless body would fly off with any impulse
    EXPECT_GT(body->mass(), 0);
}

TEST_F(PhysicsWorldTest, BodyThatIsNotSimulatedStaysAndKeepsItsImpulse) {
    BodyDef def = at({0, 100});
    def.simulated = false;
    auto body = world.createBody(def);
    body->addImpulse({0, 500});
    runSeconds(0.5);
    EXPECT_FALSE(body->simulated());
    EXPECT_EQ(body->position(), Vec2(0, 100));

    body->setSimulated(true);
    // Gravity alone would take the body below 100 in this step, so ending above it shows that the
    // stored impulse was applied.
    world.step();
    EXPECT_GT(body->position().y, 100) << "the impulse given while off carries it upwards";

    body->setSimulated(false);
    const Vec2 held = body->position();
    runSeconds(0.5);
    EXPECT_EQ(body->position(), held);
}

TEST_F(PhysicsWorldTest, TorqueTurnsTheBodyItsWay) {
    world.setGravity({0, 0});
    // Both directions are tried; rotation times torque is positive only when the two share a sign.
    for (float torque : {2.0e4f, -2.0e4f}) {
        auto body = world.createBody();
        body->addTorque(torque, ForceMode::Impulse);
        runSeconds(0.25);
        EXPECT_GT(body->rotation() * torque, 0) << torque;
        BodyDef def;
        def.fixedRotation = true;
        auto fixed = world.createBody(def);
        fixed->addTorque(torque, ForceMode::Impulse);
        runSeconds(0.25);
        EXPECT_EQ(fixed->rotation(), 0);
    }
    // A force-mode torque acts over one step only.
    auto body = world.createBody();
    body->addTorque(1.0e6f);
    world.step();
    const float spin = body->angularVelocity();
    EXPECT_GT(spin, 0);
    // No new torque was given, so an unchanged spin shows that the first one did not carry over.
    world.step();
    EXPECT_FLOAT_EQ(body->angularVelocity(), spin);
}

TEST_F(PhysicsWorldTest, ChangingTypeKeepsTheMass) {
    BodyDef def;
    def.mass = 3;
    auto body = world.createBody(def);
    // Box2D gives a kinematic body no mass of its own, so the 3 has to be kept elsewhere and
    // handed back when the body turns dynamic again.
    body->setType(BodyType::Kinematic);
    runSeconds(0.25);
    EXPECT_EQ(body->position(), Vec2(0, 0)) << "gravity does not move a kinematic body";
    body->setType(BodyType::Dynamic);
    EXPECT_EQ(body->mass(), 3);
    world.setGravity({0, 0});
    body->addImpulse({300, 0});
    // 300 / 3 = 100: the solver really uses the restored mass, beyond just reporting it.
    EXPECT_NEAR(body->velocity().x, 100, 1e-3);
}

TEST(PhysicsBodyTest, BodyThatOutlivesItsWorldIsInert) {
    auto world = std::make_unique<PhysicsWorld>();
    auto body = world->createBody(at({5, 5}));
    // The world goes first, while the body handle is still held. After that its setters do nothing
    // and its position reads as zero, not the (5, 5) it had.
    world.reset();
    EXPECT_FALSE(body->inWorld());
    body->addImpulse({1, 1});
    body->setPosition({1, 1});
    EXPECT_EQ(body->position(), Vec2(0, 0));
    body.reset();  // must not touch the freed world
}

}  // namespace
