/*
 * Tests single tweens and the manager that runs them, mostly on the fixture's box with a fixed
 * frame. The tests follow a tween's life: delay and start value, loops, several tweens on one
 * property, then the ways it ends by completing, being killed or losing its target. Callbacks
 * count or record what happened, and a Ref shows whether the tween still exists. The last ones
 * deal with time: pausing, a tween's own speed, chained callbacks and tweens made in the middle of
 * a frame.
 */
#include "engine/anim/Tweens.h"

#include <gtest/gtest.h>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

class TweensTest : public test::AnimFixture {
  protected:
    float x() const { return box->transform().localScale.x; }
    void SetUp() override { engine.setFixedFrame(0.01); }
};

TEST_F(TweensTest, StartIsReadAfterTheDelayAndDefaultEaseIsOutQuad) {
    int starts = 0;
    doScaleX(*box, 2, 1.0).setDelay(0.5).onStart([&] { ++starts; });
    runUntil(0.3);
    EXPECT_FLOAT_EQ(x(), 1) << "nothing moves during the delay";
    box->transform().localScale.x = 3;  // changed before the tween starts: it starts from here
    runUntil(1.0);
    EXPECT_EQ(starts, 1);
    // The tween began at 0.5 from 3, so at 1.0 it has covered 3/4 of the way to 2 and stands at
    // 2.25.
    EXPECT_NEAR(x(), 3 + (2 - 3) * 0.75f, 1e-4) << "half way, OutQuad has covered 3/4";
    runUntil(1.5);
    EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(TweensTest, FromGivesTheStartValue) {
    doScaleX(*box, 2, 1.0).from(0).setEase(Ease::Linear);
    runUntil(0.5);
    // Half way from 0 to 2 is 1; starting from the box's own scale of 1 would give 1.5.
    EXPECT_NEAR(x(), 1, 1e-4);
}

struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAQuarter;  // 1.25 s into loops of 1 s from 0 to 10, linear
    float atEnd;
};

// In the second pass Restart runs 0 to 10 again, Yoyo 10 to 0 and Incremental 10 to 20, so a
// quarter in they stand at 2.5, 7.5 and 12.5. The delay is waited for once, not before each pass.
TEST_F(TweensTest, LoopsAfterADelayRestartTurnOrAddUp) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 2.5f, 10},
        {LoopType::Yoyo, 2, 7.5f, 0},
        {LoopType::Yoyo, 3, 7.5f, 10},
        {LoopType::Incremental, 2, 12.5f, 20},
    };
    for (const auto& c : cases) {
        // Type and loop count are packed into one number so that the two Yoyo cases can be told
        // apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        Object* o = engine.stage().createObject("Looper");
        int steps = 0, completes = 0;
        doLocalMoveX(*o, 10, 1.0)
            .setEase(Ease::Linear)
            .setDelay(0.5)
            .setLoops(c.loops, c.type)
            .onStepComplete([&] { ++steps; })
            .onComplete([&] { ++completes; });
        const double t0 = now();
        runUntil(t0 + 0.5 + 1.25);
        EXPECT_NEAR(o->transform().localPosition.x, c.atOneAndAQuarter, 1e-3);
        // One second more than the loops need, so an extra step or a second completion would be
        // counted.
        runUntil(t0 + 0.5 + c.loops + 1);
        EXPECT_FLOAT_EQ(o->transform().localPosition.x, c.atEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweensTest, ForeverLoopNeverCompletesAndIgnoresComplete) {
    int completes = 0;
    Ref<Tween> t(
        &doScaleX(*box, 2, 0.2).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completes; }));
    runUntil(5);
    // An endless loop has no end to jump to, so this leaves it running; only the kill below ends
    // it.
    t->complete();
    EXPECT_TRUE(t);
    EXPECT_EQ(completes, 0);
    t->kill();
    EXPECT_FALSE(t) << "a killed tween reads none";
}

// Two tweens on one property: whichever started last writes last each frame; both end at
// their own target and complete once.
TEST_F(TweensTest, TheTweenStartedLastWinsEachFrame) {
    // The first tween is at 1.2 when the second starts at 0.2. The second runs from there to 3 and
    // ends at 0.7, so at 0.45 it is half way, near 2.1. At 0.8 the first is alone again, at 1.8.
    int completeA = 0, completeB = 0;
    auto& a = doScaleX(*box, 2, 1.0).setEase(Ease::Linear).onComplete([&] { ++completeA; });
    runUntil(0.2);
    auto& b = doScaleX(*box, 3, 0.5);
    b.setEase(Ease::Linear).onComplete([&] {
        ++completeB;
        // The value is checked inside the callback because on later frames the first tween writes
        // over it.
        EXPECT_FLOAT_EQ(x(), 3) << "the later tween ends on its own target";
    });
    runUntil(0.45);
    // The first tween moves 0.01 a frame, so the tolerance allows about two frames of difference.
    EXPECT_NEAR(b.startValue(), 1.2f, 0.02f) << "it starts from where the first one was";
    EXPECT_NEAR(x(), lerp(b.startValue(), 3, 0.5f), 1e-4);
    EXPECT_TRUE(a.isPlaying()) << "the overridden tween keeps running";
    runUntil(0.8);
    EXPECT_NEAR(x(), 1.8f, 1e-4) << "after the later one ends the first writes again";
    runUntil(2);
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_EQ(completeA, 1);
    EXPECT_EQ(completeB, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, StartedLastMeansAfterTheDelayNotMadeLast) {
    doScaleX(*box, 5, 1.0).setEase(Ease::Linear).setDelay(0.3);  // made first, starts at 0.3
    doScaleX(*box, 3, 1.0).setEase(Ease::Linear);                // made second, starts at 0
    runUntil(0.2);
    EXPECT_NEAR(x(), 1.4f, 1e-4);
    // The tween started last is at about 3.3 now, while the other one would be at 2.6, so the
    // check shows which of them wrote last.
    runUntil(0.8);
    // The delayed tween started from the other's 1.6 at 0.3 and is half way to 5.
    EXPECT_NEAR(x(), 1.6f + (5 - 1.6f) * 0.5f, 0.02f);
}

TEST_F(TweensTest, KillByIdOrTargetWithOrWithoutCompleting) {
    Object* other = engine.stage().createObject("Other");
    std::vector<std::string> calls;
    // The name is captured by copy because the parameter is gone when the callbacks run; the list
    // is captured by reference and outlives the tweens' last calls.
    auto track = [&](Tween& t, std::string name) {
        t.onComplete([&calls, name] {
             calls.push_back(name + ".complete");
         }).onKill([&calls, name] { calls.push_back(name + ".kill"); });
    };
    auto& byText = doScaleX(*box, 2, 1.0).setId("bounce");
    auto& byNumber = doScaleY(*box, 2, 1.0).setId(7);
    auto& onOther = doScaleX(*other, 2, 1.0);
    track(byText, "text");
    track(byNumber, "number");
    track(onOther, "other");
    runUntil(0.5);

    EXPECT_EQ(tweens.kill(TweenId("7")), 0) << "a text id never matches a number id";
    EXPECT_EQ(tweens.kill(TweenId("bounce")), 1);
    // Killing with completion reports complete first and kill after it, whereas the plain kill
    // above reports only the kill.
    EXPECT_EQ(tweens.kill(TweenId(7), /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(box->transform().localScale.y, 2) << "completing jumps to the end";
    EXPECT_EQ(doKill(*other), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"text.kill", "number.complete", "number.kill",
                                               "other.kill"}));
    const float frozen = x();
    runUntil(2);
    EXPECT_FLOAT_EQ(x(), frozen);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, TweenDiesSilentlyWithItsTarget) {
    int updates = 0, completes = 0, kills = 0;
    Ref<Tween> t(&doScaleX(*box, 2, 1.0)
                      .onUpdate([&] { ++updates; })
                      .onComplete([&] { ++completes; })
                      .onKill([&] { ++kills; }));
    runUntil(0.3);
    const int updatesBefore = updates;
    // From here the test reads only counters and the Ref, since box no longer points to a living
    // object. Unlike a kill by id, losing the target does not even call onKill.
    Object::destroy(box);
    runUntil(2);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(t);
}

TEST_F(TweensTest, CallbackThatDestroysTheTargetStopsTheRest) {
    int completes = 0;
    doScaleX(*box, 2, 0.2)
        .setLoops(3)
        .onStepComplete([&] { Object::destroy(box); })
        .onComplete([&] { ++completes; });
    runUntil(1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweensTest, RealTimeTweenRunsWhileTheGameIsPaused) {
    engine.clock().setTimeScale(0);
    Object* scaled = engine.stage().createObject("Scaled");
    // setUpdate(true) puts this tween on real time, so a game time scale of 0 does not hold it.
    doLocalMoveX(*box, 10, 1.0).setEase(Ease::Linear).setUpdate(true);
    doLocalMoveX(*scaled, 10, 1.0).setEase(Ease::Linear);
    // Fifty steps of 0.01 s are 0.5 s of real time, half of the move.
    for (int i = 0; i < 50; ++i) engine.step(0.01);
    EXPECT_NEAR(box->transform().localPosition.x, 5, 1e-3);
    EXPECT_FLOAT_EQ(scaled->transform().localPosition.x, 0);
}

TEST_F(TweensTest, OwnTimeScaleSpeedsUpOneTween) {
    // At double speed the 1 s tween needs 0.5 s of game time.
    doLocalMoveX(*box, 10, 1.0).setTimeScale(2).onComplete(mark("done"));
    runUntil(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"done@0.500"}));
}

TEST_F(TweensTest, CompleteJumpsToTheEndOnce) {
    int completes = 0;
    Ref<Tween> t(&doScaleX(*box, 2, 1.0).setDelay(3).onComplete([&] { ++completes; }));
    // Completing works while the delay is still running and takes effect at once, with no frame
    // stepped in between. The run to 5 goes past the planned end at 4 to show that nothing
    // completes again.
    t->complete();
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t);
    runUntil(5);
    EXPECT_EQ(completes, 1);
}

// A step started from another step's completion (the press bounce's chain of callbacks) starts
// on the next frame but keeps the timing of its creation.
TEST_F(TweensTest, ChainedFromCompletionKeepsTheTimeline) {
    // The steps add up to 0.05 + 0.07 + 0.18 = 0.3. If each link lost the frame it waits for, the
    // chain would end at 0.310 instead.
    engine.setFixedFrame(0.005);
    doScale(*box, 0.9f, 0.05).onComplete([this] {
        doScale(*box, 1.1f, 0.07).onComplete([this] {
            doScale(*box, 1.0f, 0.18).onComplete(mark("end"));
        });
    });
    runUntil(0.05);
    EXPECT_NEAR(x(), 0.9f, 1e-4);
    runUntil(0.12);
    EXPECT_NEAR(x(), 1.1f, 1e-4);
    runUntil(0.4);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"end@0.300"}));
}

TEST_F(TweensTest, TweenMadeDuringAFrameStartsOnTheNext) {
    // start() runs inside the first step, so its tween is made while that frame is under way.
    struct Starter : Component {
        Object* target = nullptr;
        void start() override { doLocalMoveX(*target, 10, 0.1).setEase(Ease::Linear); }
    };
    // The target has to be set before the first step, because start() dereferences it.
    engine.stage().createObject("Starter")->addComponent<Starter>()->target = box;
    engine.step(0.01);
    EXPECT_FLOAT_EQ(box->transform().localPosition.x, 0);
    engine.step(0.01);
    // One frame of 0.01 s out of 0.1 s covers a tenth of the way to 10.
    EXPECT_NEAR(box->transform().localPosition.x, 1, 1e-4);
}

}  // namespace
