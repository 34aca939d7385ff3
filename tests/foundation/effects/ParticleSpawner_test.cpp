/*
 * Checks handing out effects and taking them back through the static spawner functions. The pool
 * serves nothing until its root has had a start step, so a test runs one frame before it spawns.
 */
#include "foundation/effects/ParticleSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/foundation/effects/PoolRun.h"

namespace {

TEST(ParticleSpawner, AnEffectAskedForBeforeThePoolIsReadyGivesNoneAndLogs) {
    effecttest::PoolRun r;
    r.addEffect("bubbles", "");
    {
        engine::LogCapture log;
        // The effect is registered already; only the missing frame makes this fail.
        EXPECT_FALSE(ParticleSpawner::Spawn("bubbles", {}, r.screen));
        EXPECT_TRUE(log.contains("not ready")) << log.text();
        EXPECT_EQ(log.errorCount(), 1);
    }
    r.frame();  // the pool root's start step
    engine::Ref<engine::Object> effect = ParticleSpawner::Spawn("bubbles", {}, r.screen);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parent(), r.screen);
    EXPECT_TRUE(effect->activeInHierarchy());
    EXPECT_EQ(ParticleSpawner::PartiplePoolRoot.get().get(), r.root);
}

TEST(ParticleSpawner, SendingBackLeavesTheUserAtOnceAndIdlesAfterTheDelay) {
    effecttest::PoolRun r;
    r.addEffect("Keypad_flash", "");
    r.frame();
    engine::Object* effect = ParticleSpawner::Spawn("Keypad_flash", {}, r.screen).get();
    ASSERT_TRUE(ParticleSpawner::sendBack(effect, 1.0));
    // The move to the pool root happens within the call, while the effect stays active for the
    // delay of 1 s and is not yet idle.
    EXPECT_EQ(effect->parent(), r.root);
    EXPECT_TRUE(effect->activeSelf());
    r.runTo(r.e.clock().time() + 1.05);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(r.pool->idleCount("Keypad_flash"), 1);

    // Something the pool never handed out is refused and left where it is.
    engine::Object* stranger = r.e.stage().createObject("Stranger", r.screen);
    engine::LogCapture log;
    EXPECT_FALSE(ParticleSpawner::sendBack(stranger, 0));
    EXPECT_EQ(stranger->parent(), r.screen);
    EXPECT_EQ(log.errorCount(), 1);
}

}  // namespace
