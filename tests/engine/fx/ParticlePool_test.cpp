/*
 * Checks the life of pooled particle effects: registering a template under a name, spawning,
 * despawning and reuse. The fixture runs an engine whose templates come from an in-memory map,
 * with one pool and a "Key" object to serve as a parent. Tests hold effects through Ref, which
 * turns false once its object is destroyed, and step the engine's clock where time matters.
 */
#include "engine/fx/ParticlePool.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

class ParticlePoolTest : public ::testing::Test {
  protected:
    Engine engine;
    // The loader looks here when a template is asked for, so a test may add an entry after SetUp,
    // as the last one does.
    std::map<std::string, std::string> files{
        {"Prefabs/Sparkle",
         R"(<Object name="Sparkle"><ParticleSystem duration="1" loop="false"/></Object>)"},
        {"Prefabs/Bubbles", R"(<Object name="Bubbles"><ParticleSystem/></Object>)"},
    };
    ParticlePool* pool = nullptr;
    Object* key = nullptr;

    void SetUp() override {
        registerAnimTypes(engine.registry());
        engine.templates().setTextLoader([this](std::string_view p) -> Result<std::string> {
            auto it = files.find(std::string(p));
            // An unknown path has to fail rather than give empty text: the test of mistakes relies
            // on it for "Prefabs/Missing".
            if (it == files.end()) return Error{"not found"};
            return it->second;
        });
        Object* root = engine.stage().createObject("ParticlePool");
        pool = root->addComponent<ParticlePool>();
        pool->poolName = "ParticleSpawn";
        ASSERT_TRUE(pool->registerEffect("key_flash", "Prefabs/Sparkle"));
        key = engine.stage().createObject("Key");
        key->transform().localPosition = {100, 50, 0};
    }
    // Takes a clock time, not a span. The small tolerance keeps rounding in the summed frame times
    // from causing one frame too many.
    void runUntil(double t) {
        while (engine.clock().time() < t - 1e-9) engine.step(engine.fixedFrame());
    }
};

TEST_F(ParticlePoolTest, SpawnShowsAnEffectWhereAskedAndDespawnTakesItBack) {
    Ref<Object> flash = pool->spawn("key_flash", {110, 50, 0}, key);
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->activeInHierarchy());
    EXPECT_EQ(flash->parent(), key);
    // The position passed to spawn is in world space, so under a parent at (100, 50, 0) the point
    // (110, 50, 0) becomes the local (10, 0, 0).
    EXPECT_EQ(flash->transform().localPosition, (Vec3{10, 0, 0})) << "a world position";
    EXPECT_TRUE(flash->getComponent<ParticleSystem>()->isEmitting());

    // Stops halfway through the one-second effect, so that a time of 0 after the reuse proves a
    // restart.
    runUntil(0.5);
    ASSERT_TRUE(pool->despawn(flash.get()));
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(flash->parent(), pool->object());
    EXPECT_EQ(pool->idleCount("key_flash"), 1);

    Ref<Object> again = pool->spawn("key_flash");
    EXPECT_EQ(again.get(), flash.get()) << "the idle effect is used again";
    EXPECT_DOUBLE_EQ(again->getComponent<ParticleSystem>()->time(), 0)
        << "and plays from the start";
}

TEST_F(ParticlePoolTest, NeverHandsOutADestroyedEffect) {
    Ref<Object> first = pool->spawn("key_flash");
    pool->despawn(first.get());
    // Leaves the pool with an idle entry whose object is dead, which the next spawn must skip.
    Object::destroy(first.get());  // destroyed while idle in the pool

    Ref<Object> second = pool->spawn("key_flash", {}, key);
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);
    Object::destroy(key);  // its user goes, and the effect with it
    EXPECT_FALSE(second);

    LogCapture log;
    EXPECT_FALSE(pool->despawn(second.get()));
    EXPECT_EQ(log.errorCount(), 1);
    engine.step(engine.fixedFrame());  // the dead are freed at the end of the frame

    Ref<Object> third = pool->spawn("key_flash");
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->activeInHierarchy());
    // The two destroyed effects no longer count, so only the third is left as spawned.
    EXPECT_EQ(pool->spawnedCount("key_flash"), 1);
    EXPECT_EQ(pool->idleCount("key_flash"), 0);
}

TEST_F(ParticlePoolTest, DelayedDespawnAndPreload) {
    ASSERT_TRUE(pool->registerEffect("bubbles", "Prefabs/Bubbles", 2));
    // The third argument of registerEffect builds that many idle effects ahead: 2 here, 1 after
    // the spawn, and 2 again once the delayed despawn has run.
    EXPECT_EQ(pool->idleCount("bubbles"), 2);
    Ref<Object> b = pool->spawn("bubbles");
    EXPECT_EQ(pool->idleCount("bubbles"), 1);
    pool->despawn(b.get(), 1.0);
    runUntil(0.9);
    EXPECT_TRUE(b->activeSelf());
    runUntil(1.02);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->idleCount("bubbles"), 2);
}

TEST_F(ParticlePoolTest, MistakesAreLoggedAndRefused) {
    LogCapture log;
    EXPECT_FALSE(pool->spawn("fireworks"));
    EXPECT_FALSE(pool->registerEffect("rain", "Prefabs/Missing"));
    EXPECT_FALSE(pool->registerEffect("key_flash", "Prefabs/Bubbles")) << "a name has one template";
    EXPECT_FALSE(pool->despawn(key)) << "not an effect of the pool";
    // One error for each of the four refused calls above.
    EXPECT_EQ(log.errorCount(), 4);
}

TEST_F(ParticlePoolTest, PoolFromATemplateIsFoundByName) {
    files["Prefabs/Pool"] =
        R"(<Object name="Pool"><ParticlePool name="Fx" effects="bubbles=Prefabs/Bubbles:1;key_flash=Prefabs/Sparkle"/></Object>)";
    ASSERT_TRUE(engine.templates().instantiate("Prefabs/Pool"));
    ParticlePool* fx = ParticlePool::find(engine, "Fx");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(ParticlePool::find(engine, "ParticleSpawn"), pool);
    EXPECT_EQ(fx->idleCount("bubbles"), 1);
    EXPECT_TRUE(fx->hasEffect("key_flash"));
}

}  // namespace
