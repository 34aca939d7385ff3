#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    Engine engine;
    Object* effect = engine.stage().createObject("Effect");
    ParticleSystem* ps = nullptr;
    std::vector<double> stoppedAt;

    ParticleSystem* make(Object* o, bool loop, bool playOnAwake = true) {
        o->setActive(false);  // set up before it is first shown, as a template does
        auto* p = o->addComponent<ParticleSystem>();
        p->duration = 1;
        p->startLifetime = 0.5f;
        p->loop = loop;
        p->playOnAwake = playOnAwake;
        p->onStopped.join([this] { stoppedAt.push_back(engine.clock().time()); });
        o->setActive(true);
        return p;
    }
    void runUntil(double t) {
        while (engine.clock().time() < t - 1e-9) engine.step(engine.fixedFrame());
    }
};

TEST_F(ParticleSystemTest, OneShotIsAliveForItsDurationAndItsParticlesLifetime) {
    ps = make(effect, /*loop=*/false);
    runUntil(0.5);
    EXPECT_TRUE(ps->isEmitting());
    runUntil(1.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive()) << "the last particles still live";
    EXPECT_TRUE(ps->isPlaying());
    runUntil(1.6);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
    ASSERT_EQ(stoppedAt.size(), 1u);
    EXPECT_NEAR(stoppedAt[0], 1.5, 1.0 / 60);
}

TEST_F(ParticleSystemTest, LoopingEffectEndsOnlyWhenStopped) {
    ps = make(effect, /*loop=*/true);
    runUntil(10);
    EXPECT_TRUE(ps->isAlive());
    ps->stop();
    EXPECT_FALSE(ps->isPlaying()) << "stopping ends playing at once";
    EXPECT_TRUE(ps->isAlive());
    runUntil(10.6);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_EQ(stoppedAt.size(), 1u);

    ps->play();
    runUntil(11);
    ps->stop(true, /*clear=*/true);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_EQ(stoppedAt.size(), 2u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelow) {
    ps = make(effect, true, /*playOnAwake=*/false);
    Object* child = engine.stage().createObject("Sparks", effect);
    ParticleSystem* sparks = make(child, true, /*playOnAwake=*/false);
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    EXPECT_TRUE(sparks->isEmitting());
    runUntil(0.5);
    ps->stop(/*withChildren=*/false);
    runUntil(1.5);
    EXPECT_FALSE(ps->isAlive(false));
    EXPECT_TRUE(ps->isAlive()) << "its child still plays";
}

TEST_F(ParticleSystemTest, HiddenEffectStartsOverWhenShownAgain) {
    ps = make(effect, /*loop=*/false);
    runUntil(0.8);
    effect->setActive(false);
    EXPECT_FALSE(ps->isAlive());
    runUntil(5);
    effect->setActive(true);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_DOUBLE_EQ(ps->time(), 0);
}

}  // namespace
