// The fruit game as a child plays it: fruits thrown up, cut by a passing finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "modes/balloons/FruitExplosion.h"
#include "modes/balloons/FruitSpawner.h"
#include "tests/modes/BalloonPlay.h"

namespace {

// Each test waits for a thrown fruit and cuts it with enter(), then reads bodies, lifetimes or
// sounds at chosen moments of the harness clock.
class FruitGame : public ::testing::Test, public testsupport::BalloonPlay {
  protected:
    void SetUp() override { open("FruitMode"); }
    // The pieces of a fruit: its children named after it that have a body.
    static std::vector<engine::Rigidbody2D*> pieces(FruitExplosion* fruit) {
        // A child counts as a piece only if its name contains the fruit's whole name and it has a
        // Rigidbody2D; other children are skipped. The result keeps child order, which the left
        // and right check relies on.
        std::vector<engine::Rigidbody2D*> out;
        for (engine::Object* c : fruit->object()->children())
            if (c->name().find(fruit->object()->name()) != std::string::npos)
                if (auto* body = c->getComponent<engine::Rigidbody2D>()) out.push_back(body);
        return out;
    }
};

TEST_F(FruitGame, ACutStopsTheFruitAndItsPiecesFlyThenFallFasterFromAFractionOfASecond) {
    FruitExplosion* fruit = nextNew<FruitExplosion>();
    ASSERT_TRUE(fruit);
    h.run(0.3);  // in flight
    auto parts = pieces(fruit);
    ASSERT_EQ(parts.size(), 3u);
    for (auto* p : parts) EXPECT_FALSE(p->simulated()) << "pieces ride with the whole fruit";
    enter(fruit);
    // The cut hands motion over within the call: the whole fruit's body stops simulating and the
    // pieces' bodies start, with no frame run in between.
    EXPECT_FALSE(fruit->object()->getComponent<engine::Rigidbody2D>()->simulated());
    for (auto* p : parts) EXPECT_TRUE(p->simulated()) << "simulated from the cut";
    h.run(0.1);
    // The piece gravity comes in late: it is not yet set 0.1 s after the cut and is set by 0.2 s.
    for (auto* p : parts) EXPECT_NE(p->gravityScale(), FruitExplosion::kPieceGravity);
    h.run(0.1);
    for (auto* p : parts) EXPECT_FLOAT_EQ(p->gravityScale(), FruitExplosion::kPieceGravity);
    // The pieces part: the left one ends up left of the right one.
    h.run(0.5);
    EXPECT_LT(parts.front()->object()->transform().localPosition.x,
              parts.back()->object()->transform().localPosition.x);
}

TEST_F(FruitGame, AnUncutFruitLivesFifteenSecondsACutOneFourAfterTheCut) {
    // The Refs outlive the fruits they watch and read as empty once the object is gone, where a
    // raw pointer would dangle.
    engine::Ref<engine::Object> uncut(nextNew<FruitExplosion>()->object());
    const double thrown = h.engine().clock().time();
    FruitExplosion* other = nextNew<FruitExplosion>();
    ASSERT_TRUE(other);
    engine::Ref<engine::Object> cut(other->object());
    enter(other);
    h.run(3.9);
    EXPECT_TRUE(cut.get());
    h.run(0.2);
    EXPECT_FALSE(cut.get()) << "4 s after the cut";
    // The wait for the second fruit and its 4.1 s already used part of the first one's life, so
    // this runs only the time left until 14.9 s after its throw.
    h.run(thrown + 14.9 - h.engine().clock().time());
    EXPECT_TRUE(uncut.get());
    h.run(0.2);
    EXPECT_FALSE(uncut.get()) << "15 s after its throw";
}

TEST_F(FruitGame, CutsAlternateTheTwoClipsSecondOneFirstAndACutFruitCutsOnce) {
    FruitExplosion* first = nextNew<FruitExplosion>();
    enter(first);
    // The repeated touch must add nothing: four touches on three fruits give three sounds.
    enter(first);
    enter(nextNew<FruitExplosion>());
    enter(nextNew<FruitExplosion>());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"FruitCut_2", "FruitCut_1", "FruitCut_2"}));
}

TEST_F(FruitGame, WithOneCuttingClipTheCutIsSilent) {
    // Cutting the list to one clip leaves nothing at the second place, where the first cut looks,
    // yet the cut itself must still go through.
    FruitSpawner::Instance->get()->FruitCutSplash.resize(1);
    FruitExplosion* fruit = nextNew<FruitExplosion>();
    enter(fruit);
    EXPECT_FALSE(fruit->_isDrag) << "it is still cut";
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
