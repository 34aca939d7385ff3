/*
 * Exercises Sequence, which lays tweens, pauses and callbacks on one timeline, by running a
 * simulated clock to chosen times and reading the box's transform there. Callbacks made with
 * mark() leave entries of name and time in the events list, so a single comparison checks order,
 * timing and that nothing fired twice. The tests go from plain chains and overlapping inserts to
 * loops and nesting, then to the ways a sequence is killed or refuses a tween.
 */
#include "engine/anim/Sequence.h"

#include <gtest/gtest.h>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

class TweenSequenceTest : public test::AnimFixture {
  protected:
    // With frames of 0.005 s the sampled times fall on frame ends, for example 0.085 s after 17
    // frames.
    void SetUp() override { engine.setFixedFrame(0.005); }
    Vec3 scale() const { return box->transform().localScale; }
    float posX() const { return box->transform().localPosition.x; }

    // The shared press bounce: squash, then height and width spring back on two chains.
    Sequence& pressBounce(Object& o) {
        // Height runs 0.05 to 0.12 to 0.30 and width 0.05 to 0.20 to 0.30, so both chains end
        // together at 0.30. Each insert starts exactly where the step before it on the same axis
        // ends.
        Sequence& s = tweens.sequence();
        // This step alone touches depth; the later ones set only x or y, so z stays at 0.96.
        s.append(doScale(o, 0.96f, 0.05));
        s.insert(0.05, doScaleY(o, 1.1f, 0.07));
        s.insert(0.12, doScaleY(o, 1.0f, 0.18));
        s.insert(0.05, doScaleX(o, 1.07f, 0.15));
        s.insert(0.20, doScaleX(o, 1.0f, 0.1));
        return s;
    }
};

// Scale 1 → 0.9 in 0.05 s → 1.1 in 0.07 s → 1 in 0.18 s, default ease: each step starts from
// where the one before ended.
TEST_F(TweenSequenceTest, PressBounceChainOnTheSimulatedClock) {
    Sequence& s = tweens.sequence();
    s.append(doScale(*box, 0.9f, 0.05));
    s.append(doScale(*box, 1.1f, 0.07));
    s.append(doScale(*box, 1.0f, 0.18));
    s.onComplete(mark("done"));
    EXPECT_DOUBLE_EQ(s.duration(), 0.3);

    EXPECT_FLOAT_EQ(scale().x, 1);
    runUntil(0.05);
    EXPECT_NEAR(scale().x, 0.9f, 1e-4);
    runUntil(0.085);  // half of the second step: OutQuad has covered 3/4 of 0.9 → 1.1
    EXPECT_NEAR(scale().x, 0.9f + 0.2f * 0.75f, 1e-4);
    runUntil(0.12);
    EXPECT_NEAR(scale().x, 1.1f, 1e-4);
    runUntil(0.3);
    EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
    // The clock runs well past the end to show that completion is reported once, at 0.3.
    runUntil(1);
    EXPECT_EQ(events, (std::vector<std::string>{"done@0.300"}));
}

TEST_F(TweenSequenceTest, TwoBouncesApartLeaveWidthAndHeightAtOne) {
    Sequence& first = pressBounce(*box);
    first.onComplete(mark("first"));
    runUntil(0.1);
    // The second bounce begins while the first still has 0.2 s to go, so until 0.3 both write the
    // same scale. It ends at 0.1 + 0.3 = 0.4.
    pressBounce(*box).onComplete(mark("second"));
    runUntil(0.25);
    EXPECT_NEAR(scale().z, 0.96f, 1e-5);
    runUntil(1);
    EXPECT_NEAR(scale().x, 1, 1e-5);
    EXPECT_NEAR(scale().y, 1, 1e-5);
    EXPECT_NEAR(scale().z, 0.96f, 1e-5) << "depth stays squashed";
    EXPECT_EQ(events, (std::vector<std::string>{"first@0.300", "second@0.400"}));
}

TEST_F(TweenSequenceTest, PlacesIntervalsCallbacksAndDelays) {
    // Before the prepend the move fills 0 to 1, the pause ends at 1.5 and the inserted callback
    // sits at 0.25. The prepend shifts these to 0.5 to 1.5, 2.0 and 0.75. The delayed tween is
    // then placed at 2.0, starts at 2.3 and ends at 2.5.
    Sequence& s = tweens.sequence();
    s.append(doLocalMoveX(*box, 10, 1.0).setEase(Ease::Linear));
    s.join(doLocalMoveY(*box, 4, 0.5).setEase(Ease::Linear));  // with the move, at 0
    s.appendInterval(0.5);
    s.appendCallback(mark("after interval"));
    s.insertCallback(0.25, mark("inserted"));
    s.prependInterval(0.5);  // everything moves 0.5 later
    Tween& delayed = doScaleX(*box, 2, 0.2).setDelay(0.3);
    delayed.onStart(mark("delayed starts"));
    s.append(delayed);  // its delay is an offset of its place
    s.onComplete(mark("done"));
    EXPECT_NEAR(s.duration(), 2.5, 1e-9);

    runUntil(1.0);
    // Half a second of the shifted move has run, which gives 5 of 10, while the joined 0.5 s move
    // has just finished.
    EXPECT_NEAR(posX(), 5, 1e-3);
    EXPECT_NEAR(box->transform().localPosition.y, 4, 1e-4);
    runUntil(3);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@0.750", "after interval@2.000",
                                                "delayed starts@2.300", "done@2.500"}));
}

// One pass takes 1 s, from 0 over 5 to 10. At 1.25 s a restarted pass is a quarter in, at 2.5,
// while a yoyo pass has come back from 10 to 7.5 and will end at 0.
TEST_F(TweenSequenceTest, LoopsRestartOrTurnBack) {
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Object* o = engine.stage().createObject("Looper");
        int steps = 0, completes = 0;
        Sequence& s = tweens.sequence();
        s.append(doLocalMoveX(*o, 5, 0.5).setEase(Ease::Linear));
        s.append(doLocalMoveX(*o, 10, 0.5).setEase(Ease::Linear));
        // The callbacks hold references to counters local to this turn of the loop. The run to t0
        // + 3 outlasts the 2 s sequence, so they are not called after the counters are gone.
        s.setLoops(2, c.type).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
        // The clock is not reset between cases, so times are taken from here.
        const double t0 = now();
        runUntil(t0 + 1.25);
        EXPECT_NEAR(o->transform().localPosition.x, c.atOneAndAQuarter, 1e-3);
        runUntil(t0 + 3);
        EXPECT_FLOAT_EQ(o->transform().localPosition.x, c.atEnd);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenSequenceTest, SequenceInsideASequencePlaysOnTheOuterTimeline) {
    // One pass of the shake lasts 0.2 s and it plays twice, so the outer length is 0.2 + 0.4 +
    // 0.05 = 0.65. The passes end at 0.4 and 0.6 on the outer clock.
    Sequence& shake = tweens.sequence();
    shake.append(doLocalRotate(*box, 3, 0.1).setEase(Ease::Linear));
    shake.append(doLocalRotate(*box, -3, 0.1).setEase(Ease::Linear));
    shake.setLoops(2);
    shake.onStepComplete(mark("shake loop"));
    Sequence& outer = tweens.sequence();
    outer.append(doScale(*box, 1.1f, 0.2));
    outer.append(shake);
    outer.append(doLocalRotate(*box, 0, 0.05));
    outer.onComplete(mark("done"));
    EXPECT_NEAR(outer.duration(), 0.65, 1e-9);
    runUntil(0.25);
    // At 0.25 the shake is 0.05 s in, half way through its first turn to 3 degrees.
    EXPECT_NEAR(box->transform().localEulerAngles.z, 1.5f, 1e-3);
    runUntil(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"shake loop@0.400", "shake loop@0.600", "done@0.650"}));
    EXPECT_FLOAT_EQ(box->transform().localEulerAngles.z, 0);
}

TEST_F(TweenSequenceTest, KilledSequenceStopsEverythingInside) {
    Sequence& s = tweens.sequence();
    s.append(doLocalMoveX(*box, 10, 1.0));
    s.appendCallback(mark("never"));
    s.setId("intro");
    // A Ref reads as empty once its tween is gone, which lets the test ask about the sequence
    // after the kill without touching a dead reference.
    Ref<Tween> seq(&s);
    runUntil(0.5);
    const float frozen = posX();
    // The count is 1 because the sequence is killed as one tween; the move inside is not counted
    // separately.
    EXPECT_EQ(tweens.kill(TweenId("intro")), 1);
    EXPECT_FALSE(seq);
    runUntil(2);
    EXPECT_FLOAT_EQ(posX(), frozen);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, DiesSilentlyWhenATargetInsideIsDestroyed) {
    Object* other = engine.stage().createObject("Other");
    Sequence& s = tweens.sequence();
    s.append(doLocalMoveX(*box, 10, 0.5));
    s.append(doLocalMoveX(*other, 10, 0.5));
    s.appendCallback(mark("callback"));
    s.onComplete(mark("complete"));
    Ref<Tween> seq(&s);
    runUntil(0.2);
    // At 0.2 the step on this object has not begun, as it is due at 0.5. Losing its target still
    // ends the whole sequence, so the box stops short of 10 although its own target lives.
    Object::destroy(other);
    runUntil(2);
    EXPECT_FALSE(seq);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(posX(), 10);
}

TEST_F(TweenSequenceTest, RefusesTweensOnceStartedOrAlreadyPlaced) {
    // Refusals show up as logged errors, so the test counts them here.
    LogCapture log;
    Sequence& s = tweens.sequence();
    Tween& move = doLocalMoveX(*box, 10, 1.0);
    s.append(move);
    Sequence& other = tweens.sequence();
    other.append(move);  // already in a sequence
    EXPECT_EQ(log.errorCount(), 1);
    runUntil(0.1);
    Tween& late = doScaleX(*box, 2, 0.5);
    s.append(late);  // s has started
    EXPECT_EQ(log.errorCount(), 2);
    // Neither refusal changed the timeline: the length is still that of the first move alone.
    EXPECT_NEAR(s.duration(), 1.0, 1e-9);
    EXPECT_TRUE(late.isActive()) << "a refused tween plays on its own";
}

}  // namespace
