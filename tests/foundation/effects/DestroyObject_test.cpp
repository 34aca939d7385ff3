/*
 * Spawns effects that carry a DestroyObject and checks where they are at moments just before and
 * just after each deadline. The effect either returns to the pool or is destroyed, depending on
 * its despawn attribute. Time advances in whole frames, so the checks keep a small distance from
 * the exact second.
 */
#include "foundation/effects/DestroyObject.h"

#include <gtest/gtest.h>

#include "tests/foundation/effects/PoolRun.h"

namespace {

// Delay 2: the effect stays 2 s where it was spawned and is gone 4 s after it was shown.
TEST(DestroyObject, LivesDelayWhereSpawnedAndIsGoneAfterTwice) {
    for (bool despawn : {true, false}) {
        SCOPED_TRACE(despawn ? "back to the pool" : "destroyed");
        effecttest::PoolRun r;
        r.addEffect("Spark", std::string("<DestroyObject Delay=\"2\" despawn=\"") +
                                 (despawn ? "true" : "false") + "\"/>");
        r.frame();
        const double t0 = r.e.clock().time();
        // A Ref turns empty when its object is destroyed, which the last check of the loop relies
        // on.
        engine::Ref<engine::Object> effect = ParticleSpawner::Spawn("Spark", {}, r.screen);

        r.runTo(t0 + 1.95);
        EXPECT_EQ(effect->parent(), r.screen);
        r.runTo(t0 + 2.05);
        // Halfway, only the pooled effect moves to the pool root; the other stays on the screen
        // until it is destroyed.
        EXPECT_EQ(effect->parent(), despawn ? r.root : r.screen);
        r.runTo(t0 + 3.95);
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf());
        r.runTo(t0 + 4.05);
        if (despawn) {
            ASSERT_TRUE(effect);
            EXPECT_FALSE(effect->activeSelf());
            EXPECT_EQ(r.pool->idleCount("Spark"), 1);
        } else {
            EXPECT_FALSE(effect);
        }
    }
}

TEST(DestroyObject, ShowingItAgainRestartsTheTimer) {
    effecttest::PoolRun r;
    r.addEffect("Spark", "<DestroyObject Delay=\"1\" despawn=\"false\"/>");
    r.frame();
    const double t0 = r.e.clock().time();
    engine::Ref<engine::Object> effect = ParticleSpawner::Spawn("Spark", {}, r.screen);
    r.runTo(t0 + 1.5);
    effect->setActive(false);
    effect->setActive(true);
    r.runTo(t0 + 3.4);
    EXPECT_TRUE(effect) << "2 s from the second showing, not from the first";
    // Shown again at 1.5 s, so the end comes at 1.5 + 2 * 1 = 3.5 s; counted from the first
    // showing it would be 2 s.
    r.runTo(t0 + 3.6);
    EXPECT_FALSE(effect);
}

}  // namespace
