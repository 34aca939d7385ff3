/*
 * Checks that a Rigidbody2D component and its object's transform stay in step in both directions.
 * While the body is simulated, physics moves the object; when code or a parent moves the object,
 * the body follows on the next engine step. The tests also cover hiding, destroying, and settings
 * made before the object wakes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"

using namespace engine;

namespace {

class Rigidbody2DTest : public ::testing::Test {
  protected:
    // The position is local, so with a parent it is an offset from that parent.
    Object* bodyAt(const char* name, Vec3 position, Object* parent = nullptr) {
        Object* o = engine.stage().createObject(name, parent);
        o->transform().localPosition = position;
        return o;
    }

    Engine engine;
};

TEST_F(Rigidbody2DTest, ObjectFallsWithItsBodyOnScaledTime) {
    Object* fruit = bodyAt("Fruit", {40, 600, 5});
    auto* rb = fruit->addComponent<Rigidbody2D>();
    engine.runFor(1.0);
    // s = ½·g·t² = 490.5 units, within the integrator's lead of a step.
    EXPECT_NEAR(600 - fruit->transform().localPosition.y, 490.5, 10);
    EXPECT_FLOAT_EQ(fruit->transform().localPosition.x, 40);
    EXPECT_EQ(fruit->transform().localPosition.z, 5) << "depth is not physics' business";
    EXPECT_NEAR(rb->velocity().y, -981, 10);

    const float y = fruit->transform().localPosition.y;
    engine.clock().setTimeScale(0);
    // Frames still run here, but at time scale 0 they bring no scaled time, so physics takes no
    // steps.
    engine.runFor(0.5);
    EXPECT_EQ(fruit->transform().localPosition.y, y) << "a paused game holds its bodies";
}

TEST_F(Rigidbody2DTest, PieceThatIsNotSimulatedTravelsWithItsParentUntilSwitchedOn) {
    Object* fruit = bodyAt("Apple", {100, 400, 0});
    auto* whole = fruit->addComponent<Rigidbody2D>();
    Object* piece = bodyAt("Apple_L", {-10, 0, 0}, fruit);
    auto* half = piece->addComponent<Rigidbody2D>();
    half->setSimulated(false);
    whole->addForce({0, 1000}, ForceMode::Impulse);  // up at 1000 units/s

    engine.runFor(0.5);
    EXPECT_GT(fruit->transform().localPosition.y, 400);
    EXPECT_EQ(piece->transform().localPosition, Vec3(-10, 0, 0)) << "the piece rides along";
    engine.step(1.0 / 60);  // the piece's body has taken up where its object is now
    // The fruit stays at x = 100 because it is thrown straight up, and the piece sits 10 to its
    // left: 100 - 10 = 90.
    EXPECT_NEAR(half->position().x, 90, 1e-3);

    // The cut: the fruit stops, the piece flies on its own from where it was.
    whole->setSimulated(false);
    // Read before the piece is switched on, as the starting point for the flight measured below.
    const Vec2 cutAt = half->position();
    // Given while the body is still off; the impulse is held and takes effect once it is
    // simulated.
    half->addForce({300, 0}, ForceMode::Impulse);
    half->setSimulated(true);
    engine.runFor(0.5);
    // The piece is still a child of the fruit, so its local position would not compare with the
    // body's, which is in world units.
    const Vec3 world = worldPosition(piece);
    // At 300 units/s for half a second the piece covers about 150, which leaves room above the 100
    // asked for.
    EXPECT_GT(world.x, cutAt.x + 100);
    EXPECT_LT(world.y, cutAt.y);
    EXPECT_NEAR(world.x, half->position().x, 1e-3);
}

TEST_F(Rigidbody2DTest, MovingTheObjectInCodeMovesItsBody) {
    Object* ball = bodyAt("Ball", {0, 0, 0});
    auto* rb = ball->addComponent<Rigidbody2D>();
    // Without gravity the body rests at the origin, so the position read later can only come from
    // the assignment in code.
    rb->setGravityScale(0);
    engine.runFor(0.25);
    ball->transform().localPosition = {300, 200, 0};
    engine.step(1.0 / 60);
    EXPECT_NEAR(rb->position().x, 300, 1e-3);
    EXPECT_NEAR(rb->position().y, 200, 1e-3);
}

TEST_F(Rigidbody2DTest, HiddenObjectsBodyHoldsStill) {
    Object* ball = bodyAt("Ball", {0, 0, 0});
    auto* rb = ball->addComponent<Rigidbody2D>();
    ball->setActive(false);
    engine.runFor(0.5);
    EXPECT_EQ(rb->position(), Vec2(0, 0));
    EXPECT_TRUE(rb->simulated()) << "the setting survives the hiding";
    // Showing the object lets the body fall again with no call to setSimulated, since hiding did
    // not change that setting.
    ball->setActive(true);
    engine.runFor(0.5);
    EXPECT_LT(ball->transform().localPosition.y, 0);
}

TEST_F(Rigidbody2DTest, SettingsBeforeWakingReachTheBody) {
    Object* fruit = engine.stage().createObject("Fruit");
    fruit->setActive(false);
    auto* rb = fruit->addComponent<Rigidbody2D>();
    // The object is inactive, so these values must be remembered by the component and passed on
    // when its body is made at waking.
    rb->setMass(1.5f);
    rb->setGravityScale(0.5f);
    fruit->setActive(true);
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_EQ(rb->body()->mass(), 1.5f);
    EXPECT_EQ(rb->body()->gravityScale(), 0.5f);
}

TEST_F(Rigidbody2DTest, DestroyedBodyLeavesTheWorld) {
    Object* ball = bodyAt("Ball", {0, 0, 0});
    ball->addComponent<Rigidbody2D>();
    Object::destroy(ball);
    engine.runFor(0.5);  // must not touch the freed body
    // Asks Box2D itself, so a body that was merely forgotten by the component would still be
    // counted.
    EXPECT_EQ(Rigidbody2D::worldOf(engine).native().GetBodyCount(), 0);
}

}  // namespace
