#include "engine/anim/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// A cymbal's wobble: two tweens of one id, the second after a delay; restarting the id plays
// both again from the start, the delay included, and leaves other ids alone.
TEST(TweenAnimation, RestartByIdReplaysFromTheStartWithDelays) {
    engine::Engine e;
    engine::Object* o = e.stage().createObject("Cymbal");
    auto* tilt = o->addComponent<engine::TweenAnimation>();
    tilt->property = "rotate", tilt->end = "-10", tilt->duration = 0.1f, tilt->ease = "Linear";
    tilt->id = "CymbalAnim";
    auto* back = o->addComponent<engine::TweenAnimation>();
    back->property = "rotate", back->end = "0", back->duration = 0.1f, back->delay = 0.1f;
    back->ease = "Linear", back->id = "CymbalAnim";
    auto* other = o->addComponent<engine::TweenAnimation>();
    other->property = "scale", other->end = "2", other->duration = 0.1f, other->id = "Other";

    EXPECT_EQ(engine::TweenAnimation::restartById(*o, "CymbalAnim"), 2);
    for (int i = 0; i < 6; ++i) e.step(1.0 / 60);
    EXPECT_LT(o->transform().localEulerAngles.z, -4);  // tilting, the second not yet started
    EXPECT_EQ(engine::TweenAnimation::restartById(*o, "CymbalAnim"), 2);
    EXPECT_FLOAT_EQ(o->transform().localEulerAngles.z, 0) << "not back at the start";
    for (int i = 0; i < 30; ++i) e.step(1.0 / 60);
    EXPECT_NEAR(o->transform().localEulerAngles.z, 0, 0.01);
    EXPECT_FLOAT_EQ(o->transform().localScale.x, 1) << "another id was played";
}

TEST(TweenAnimation, KnowsItsPropertiesAndEasings) {
    engine::Ease e;
    EXPECT_TRUE(engine::TweenAnimation::knownProperty("anchorPosY"));
    EXPECT_FALSE(engine::TweenAnimation::knownProperty("colour"));
    EXPECT_TRUE(engine::TweenAnimation::parseEase("OutBack", e));
    EXPECT_EQ(e, engine::Ease::OutBack);
    EXPECT_FALSE(engine::TweenAnimation::parseEase("Wobbly", e));
}

}  // namespace
