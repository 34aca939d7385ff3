/*
 * Checks that particle emission is repeatable, ends on time and respects its cap, and that the
 * text forms of bursts and animation curves are parsed or refused. Effects are built in code on a
 * fresh engine, started with play once their settings are in place, and advanced in steps of 1/60
 * second.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

std::vector<engine::ParticleSystem::Particle> runEffect(std::uint64_t seed) {
    engine::Engine e;
    e.random().seed(seed);
    engine::Object* o = e.stage().createObject("Burst");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 1;
    ps->bursts = {{0, 20}};
    ps->rate = 40;
    ps->speed = {50, 200};
    ps->gravity = 100;
    ps->play();
    // 20 steps make a third of a second, inside both the 0.5 second duration and the 1 second
    // lifetime. No particle has died yet, and the rate has added about 13 to the burst of 20.
    for (int i = 0; i < 20; ++i) e.step(1.0 / 60);
    return ps->particles();
}

TEST(ParticleSystem, TheSameSeedMakesTheSameParticles) {
    auto a = runEffect(7), b = runEffect(7), c = runEffect(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 20u) << "the burst and the rate both emit";
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact float equality is intended: equal seeds must give identical results, not merely
        // close ones.
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
    }
    EXPECT_NE(a[0].position.x, c[0].position.x);
}

TEST(ParticleSystem, ParticlesEndWithTheirLifeAndTheCapHolds) {
    engine::Engine e;
    engine::Object* o = e.stage().createObject("Burst");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0, 500}};
    ps->maxParticles = 50;
    ps->play();
    e.step(1.0 / 60);
    EXPECT_EQ(ps->particles().size(), 50u);
    // With the first step this makes 41 frames, about 0.68 seconds. The last particle can start at
    // 0.1 and lives 0.5, so all are gone by 0.6.
    for (int i = 0; i < 40; ++i) e.step(1.0 / 60);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystem, BurstTextIsReadOrRefused) {
    auto ok = engine::ParticleSystem::parseBursts("0:30;0.5:10");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[1].count, 10);
    EXPECT_FALSE(engine::ParticleSystem::parseBursts("0;30"));
    EXPECT_FALSE(engine::ParticleSystem::parseBursts("0:-3"));
}

TEST(AnimationCurve, KeysJoinAndHalvesRoundToEven) {
    auto curve = engine::AnimationCurve::parse("0:0;1:39.49");
    ASSERT_TRUE(curve);
    EXPECT_NEAR(curve->evaluate(0.5f), 19.745f, 1e-3);
    // Outside its keys the curve holds the nearest end value: 39.49 after time 1 and 0 before time
    // 0.
    EXPECT_FLOAT_EQ(curve->evaluate(2), 39.49f);
    EXPECT_FLOAT_EQ(curve->evaluate(-1), 0);
    EXPECT_EQ(engine::roundHalfToEven(2.5f), 2);
    EXPECT_EQ(engine::roundHalfToEven(3.5f), 4);
    EXPECT_EQ(engine::roundHalfToEven(39.4f), 39);
    EXPECT_FALSE(engine::AnimationCurve::parse("1:0;0:1")) << "keys must rise in time";
}

}  // namespace
