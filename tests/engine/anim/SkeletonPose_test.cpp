// The pose binding: keyed parts move linearly between keys, hold outside them, and keep the
// last pose after a one-shot ends; bad keys are refused by the skeleton data.
#include "engine/anim/SkeletonPose.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

// Keys may leave values out, and each kind of value is followed on its own. The Head has a scale
// in only one key, and the Jaw's middle key has no colour, so its colour blends straight from the
// key at 0.2 to the one at 0.6.
constexpr const char* kLion = R"(<Skeleton name="Lion">
  <Animation name="Nod" length="1.0">
    <Key part="Head" time="0.2" pos="0,0" rot="0"/>
    <Key part="Head" time="0.6" pos="0,8" rot="-10" scale="1.2"/>
    <Key part="Tail" time="0.0" rot="20"/>
    <Key part="Tail" time="1.0" rot="-20"/>
    <Key part="Jaw" time="0.2" sprite="Sprites/JawOpen" color="#FFFFFF"/>
    <Key part="Jaw" time="0.4" sprite="Sprites/JawShut"/>
    <Key part="Jaw" time="0.6" sprite="Sprites/JawOpen" color="#000000"/>
  </Animation>
</Skeleton>)";

class SkeletonPoseTest : public AnimFixture {
  protected:
    // The object names match the part names in the keys, which is how a pose finds what to move.
    // These initializers use engine and box, which the base fixture has already built, and
    // jawImage needs jaw declared before it.
    Object* head = engine.stage().createObject("Head", box);
    Object* tail = engine.stage().createObject("Tail", box);
    Object* jaw = engine.stage().createObject("Jaw", box);
    Image* jawImage = jaw->addComponent<Image>();
    SkeletonAnimation* skeleton = box->addComponent<SkeletonAnimation>();

    void SetUp() override {
        auto data = SkeletonData::parse(kLion, "Lion");
        // A failed ASSERT leaves SetUp at once, so the empty result is not dereferenced below.
        ASSERT_TRUE(data);
        skeleton->setSkeletonData(*data);
        box->addComponent<SkeletonPose>();
        // The last argument turns looping off, which the samples at 2.0 rely on to see the held
        // last pose.
        skeleton->animationState().setAnimation(0, "Nod", false);
    }
};

// At 0.4 the Head is half way between its keys at 0.2 and 0.6, hence height 4 and turn -5. The
// Tail turns 40 degrees in 1 s, so it stands at 20 - 40 * 0.4 = 4.
TEST_F(SkeletonPoseTest, PartsFollowTheirKeysAtSampleTimes) {
    struct Sample {
        double at;
        float headY, headRot, headScale, tailRot;
    };
    // Before the first key the first pose holds; an unkeyed scale holds its only key.
    const Sample samples[] = {
        {0.1, 0, 0, 1.2f, 16},    {0.4, 4, -5, 1.2f, 4},    {0.6, 8, -10, 1.2f, -4},
        {0.9, 8, -10, 1.2f, -16}, {2.0, 8, -10, 1.2f, -20},  // the one-shot has ended: the last
                                                             // pose stays
    };
    // One playback serves all samples, so they have to be listed in rising time.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runUntil(s.at);
        // The Head rises 20 units a second, so 0.35 forgives about 0.0175 s of timing error; the
        // two turn tolerances allow about the same. The scale does not change and is held much
        // tighter.
        EXPECT_NEAR(head->transform().anchoredPosition.y, s.headY, 0.35f);
        EXPECT_NEAR(head->transform().localEulerAngles.z, s.headRot, 0.45f);
        EXPECT_NEAR(head->transform().localScale.x, s.headScale, 1e-4f);
        EXPECT_NEAR(tail->transform().localEulerAngles.z, s.tailRot, 0.7f);
    }
}

TEST_F(SkeletonPoseTest, ASpriteHoldsFromItsKeyToTheNextAndColoursBlend) {
    struct Sample {
        double at;
        const char* sprite;
        float grey;
    };
    // White at 0.2 fades to black at 0.6: 0.3 is a quarter of the way, giving 0.75, and 0.45 gives
    // 0.375. The sprite does not blend but switches at its key, so 0.45 already shows the one set
    // at 0.4.
    const Sample samples[] = {
        {0.1, "Sprites/JawOpen", 1},       {0.3, "Sprites/JawOpen", 0.75f},
        {0.45, "Sprites/JawShut", 0.375f}, {0.7, "Sprites/JawOpen", 0},
        {2.0, "Sprites/JawOpen", 0},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runUntil(s.at);
        EXPECT_EQ(jawImage->spritePath, s.sprite);
        // Both colour keys are greys, so red stands for the other channels.
        EXPECT_NEAR(jawImage->color.r, s.grey, 0.05f);
    }
}

TEST(SkeletonPoseData, KeysOutsideTheirAnimationOrWithBadValuesAreRefused) {
    // In order: a time past the length of 1, no part, no time together with a single number for
    // pos, a rotation that is no number, and a colour given as a word.
    for (const char* key :
         {R"(<Key part="Head" time="1.5" rot="1"/>)", R"(<Key time="0.5" rot="1"/>)",
          R"(<Key part="Head" pos="1"/>)", R"(<Key part="Head" rot="left"/>)",
          R"(<Key part="Head" color="orange"/>)"}) {
        SCOPED_TRACE(key);
        const std::string xml =
            std::string(R"(<Skeleton name="L"><Animation name="A" length="1">)") + key +
            "</Animation></Skeleton>";
        EXPECT_FALSE(SkeletonData::parse(xml, "L"));
    }
}

}  // namespace
}  // namespace engine::test
