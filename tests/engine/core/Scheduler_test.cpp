/*
 * Tests the scheduler's two kinds of timed work: named delayed calls and coroutine sequences.
 * Components record marks, times or frame numbers, and the tests advance the engine by whole
 * frames through step or runFor before comparing them. Coroutine bodies run at once up to their
 * first wait and are then resumed from the frame loop. Both kinds of work belong to a component,
 * but hiding its object ends sequences while delayed calls carry on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Records what ran and when in two parallel vectors, so times[i] is the clock time of calls[i].
struct Timed : Component {
    std::vector<std::string> calls;
    std::vector<double> times;
    void awake() override {
        // Names are bound in awake, which has already run when addComponent returns, so tests can
        // call invoke straight away.
        bindMethod("Ping", [this] {
            calls.push_back("Ping");
            times.push_back(engine().clock().time());
        });
        bindMethod("Tick", [this] {
            calls.push_back("Tick");
            times.push_back(engine().clock().time());
        });
    }
    // mark is taken by value so that the coroutine frame holds its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Co waitThenMark(double s, std::string mark) {
        co_await waitForSeconds(s);
        calls.push_back(mark);
        times.push_back(engine().clock().time());
    }
};

class SchedulerTest : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine, because members are initialised in declaration order and this
    // initialiser uses it.
    Timed* timed = engine.stage().createObject("T")->addComponent<Timed>();
    static constexpr double kFrame = 1.0 / 60;
};

TEST_F(SchedulerTest, DelayedCallFiresInFirstFrameAtOrAfterItsTime) {
    timed->invoke("Ping", 0.5);
    EXPECT_TRUE(timed->isInvoking("Ping"));
    // 0.49 s is 29.4 frames, so 29 run and the rest is carried. The next 0.05 s brings the total
    // to 32.4, which takes the clock past frame 30.
    engine.runFor(0.49);
    EXPECT_TRUE(timed->calls.empty());
    engine.runFor(0.05);
    ASSERT_EQ(timed->calls.size(), 1u);
    EXPECT_NEAR(timed->times[0], 0.5, 1e-9) << "frame 30 is the first at 0.5 s";
    EXPECT_FALSE(timed->isInvoking("Ping"));
}

// A script or command line can hand over "nan" or "inf" as seconds: that runs no frames,
// is logged, and leaves the carried remainder fit for the runs after it.
TEST_F(SchedulerTest, RunForRefusesTimeThatIsNotFiniteAndKeepsCountingAfterwards) {
    LogCapture log;
    const auto before = engine.clock().frameCount();
    engine.runFor(std::nan(""));
    engine.runFor(INFINITY);
    EXPECT_EQ(engine.clock().frameCount(), before);
    EXPECT_EQ(log.errorCount(), 2);
    engine.runFor(0.5);
    EXPECT_EQ(engine.clock().frameCount(), before + 30);
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsCadenceForAnHour) {
    timed->invokeRepeating("Tick", 1.0, 15.0);
    // Timing each repeat from the frame that ran the previous one would let small delays pile up
    // over 239 intervals. Comparing the last call with 3586 exposes such drift.
    engine.runFor(3600.5);
    ASSERT_EQ(timed->times.size(), 240u);  // 1, 16, 31, ... 3586
    double last = timed->times.back();
    EXPECT_GE(last, 3586.0);
    EXPECT_LT(last - 3586.0, kFrame) << "error after one simulated hour stays under a frame";
}

TEST_F(SchedulerTest, CancelAndHiddenObjects) {
    timed->invoke("Ping", 0.2);
    timed->invoke("Tick", 0.2);
    timed->cancelInvoke("Ping");
    timed->object()->setActive(false);  // delayed calls go on while hidden
    engine.runFor(0.3);
    EXPECT_EQ(timed->calls, (std::vector<std::string>{"Tick"}));
}

TEST_F(SchedulerTest, DelayedCallsDieWithTheirComponent) {
    timed->invoke("Ping", 0.1);
    // Destroys just the component and leaves its object in place; the pending call must go with
    // it.
    Component::destroy(timed);
    engine.runFor(0.3);
    EXPECT_EQ(engine.scheduler().pendingInvokeCount(), 0u);
}

TEST_F(SchedulerTest, UnboundNameIsLoggedNotCrashed) {
    LogCapture log;
    timed->invoke("Missing", 0);
    engine.step(kFrame);
    EXPECT_TRUE(log.contains("Missing"));
}

TEST_F(SchedulerTest, DueOrderInterleavesCallsAndSequencesTiesByCreation) {
    timed->invoke("Ping", 0.3);
    timed->startCoroutine(timed->waitThenMark(0.1, "A"));
    timed->startCoroutine(timed->waitThenMark(0.3, "B"));
    // Created last but due at 0.1, so it runs before Ping. At 0.1 the sequence A was created
    // before Tick; at 0.3 Ping was created before B. That gives A, Tick, Ping, B.
    timed->invoke("Tick", 0.1);
    engine.runFor(0.5);
    EXPECT_EQ(timed->calls, (std::vector<std::string>{"A", "Tick", "Ping", "B"}));
}

// Passes through one wait of each kind in a row and leaves a mark after each, so the marks show
// which wait is holding the sequence.
struct Steps : Component {
    std::vector<std::string> marks;
    bool flag = false;
    Co body() {
        marks.push_back("begin");  // runs synchronously at start
        co_await nextFrame();
        marks.push_back("frame " + std::to_string(engine().clock().frameCount()));
        co_await waitForSeconds(0.001);  // shorter than a frame: the next frame
        marks.push_back("short " + std::to_string(engine().clock().frameCount()));
        co_await waitUntil([this] { return flag; });
        marks.push_back("condition");
        // Awaiting another Co suspends this body until the child has finished, including the
        // child's own waits.
        co_await child();
        marks.push_back("after child");
        co_await endOfFrame();
        marks.push_back("end of frame");
    }
    Co child() {
        marks.push_back("child begins");
        co_await waitForSecondsRealtime(0.05);
        marks.push_back("child ends");
    }
};

// Conditions that own memory: a named one is copied into the wait and each copy is released
// once, so the shared state's count is back to its owner's alone when the sequence ends.
struct OwningWaits : Component {
    // The use count of this pointer is the measure: each leaked copy of a condition would keep it
    // above one, and a double release would bring it too low.
    std::shared_ptr<bool> open = std::make_shared<bool>(false);
    std::vector<std::string> marks;
    Co body() {
        std::shared_ptr<bool> shared = open;
        const std::string label(64, 'x');  // beyond the small-string buffer: on the heap
        auto isOpen = [shared, label] { return *shared && label.size() == 64; };
        co_await waitUntil(isOpen);
        marks.push_back("opened");
        // Captures a raw pointer and so adds no owner. It stays valid because the local shared
        // lives in the coroutine frame for as long as the wait does.
        co_await waitWhile([flag = shared.get()] { return !*flag; });
        co_await Wait(std::function<bool()>(isOpen));
        marks.push_back("done");
    }
};

TEST(SequenceTest, ConditionsThatOwnMemoryAreReleasedOnce) {
    Engine engine;
    auto* s = engine.stage().createObject("S")->addComponent<OwningWaits>();
    s->startCoroutine(s->body());
    engine.runFor(0.1);
    EXPECT_TRUE(s->marks.empty());
    // Besides open itself, the local shared and the copy inside isOpen are owners while the frame
    // is suspended.
    EXPECT_GT(s->open.use_count(), 1) << "the waiting sequence holds it";
    *s->open = true;
    engine.runFor(0.1);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"opened", "done"}));
    EXPECT_EQ(s->open.use_count(), 1);
}

TEST(SequenceTest, WaitsResumeWhereTheyShould) {
    Engine engine;
    auto* s = engine.stage().createObject("S")->addComponent<Steps>();
    SequenceId id = s->startCoroutine("body", s->body());
    EXPECT_EQ(s->marks, (std::vector<std::string>{"begin"}));
    // The first step ends the nextFrame wait in frame 1, and the second ends the 0.001 s wait in
    // frame 2. The body then stops at the condition.
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"begin", "frame 1", "short 2"}));
    engine.runFor(0.5);
    EXPECT_EQ(s->marks.size(), 3u) << "the condition holds it";
    s->flag = true;
    // One step carries the body through the condition and into child, which stops at its real-time
    // wait.
    engine.step(1.0 / 60);
    EXPECT_EQ(s->marks.back(), "child begins");
    engine.runFor(0.1);
    EXPECT_EQ(s->marks,
              (std::vector<std::string>{"begin", "frame 1", "short 2", "condition", "child begins",
                                        "child ends", "after child", "end of frame"}));
    EXPECT_FALSE(engine.scheduler().isRunning(id));
}

TEST(SequenceTest, RealSecondsIgnoreTimeScale) {
    Engine engine;
    auto* t = engine.stage().createObject("T")->addComponent<Timed>();
    struct Local {
        static Co realWait(Timed* t) {
            co_await waitForSecondsRealtime(0.5);
            t->calls.push_back("real");
        }
    };
    // With a scale of zero, scaled time stands still while runFor still runs frames. The real-time
    // wait ends and the scaled one stays pending.
    engine.clock().setTimeScale(0);
    t->startCoroutine(Local::realWait(t));
    t->startCoroutine(t->waitThenMark(0.5, "scaled"));
    engine.runFor(1.0);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"real"}));
}

struct Looper : Component {
    int ticks = 0;
    int destructed = 0;
    // Lives in the coroutine frame, so its destructor running shows that the frame was freed. It
    // writes to a member of the component, which therefore has to be alive at that moment.
    struct Guard {
        int* n;
        ~Guard() { ++*n; }
    };
    Co loop() {
        Guard g{&destructed};
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
};

TEST(SequenceTest, EndsWhenObjectHiddenOrDestroyedAndFramesAreFreed) {
    Engine engine;
    Object* o = engine.stage().createObject("L");
    auto* l = o->addComponent<Looper>();
    l->startCoroutine("loop", l->loop());
    engine.runFor(0.1);
    int ticks = l->ticks;
    o->setActive(false);
    EXPECT_EQ(l->destructed, 1) << "hiding ends the sequence and frees its frame";
    o->setActive(true);
    engine.runFor(0.1);
    EXPECT_EQ(l->ticks, ticks) << "showing again does not resume it";

    l->startCoroutine("loop", l->loop());
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 1u);
    Object::destroy(o);
    // Checked before the next step: the sequence ends at the destroy call, not with the removal at
    // the end of the frame.
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 0u);
    engine.step(1.0 / 60);
}

TEST(SequenceTest, StopByNameAndStartRefusedWhileHidden) {
    Engine engine;
    Object* o = engine.stage().createObject("L");
    auto* l = o->addComponent<Looper>();
    l->startCoroutine("a", l->loop());
    // The same body runs twice under different names, and stopping "a" must leave "b" running.
    l->startCoroutine("b", l->loop());
    l->stopCoroutine("a");
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 1u);
    l->stopAllCoroutines();
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 0u);

    o->setActive(false);
    LogCapture log;
    // The Co is created before startCoroutine refuses it. The refusal returns 0 and logs one
    // error.
    EXPECT_EQ(l->startCoroutine("c", l->loop()), 0u);
    EXPECT_EQ(log.errorCount(), 1);
}

struct SelfStopper : Component {
    int after = 0;
    Co body() {
        // Moves the destroy call into a resume made by the frame loop, where the scheduler is in
        // the middle of running this very sequence.
        co_await nextFrame();
        Object::destroy(object());  // destroying its own object from inside the sequence
        ++after;                    // still runs to the next wait, memory is alive
        co_await nextFrame();
        ++after;
    }
};

TEST(SequenceTest, SequenceThatDestroysItsOwnObjectStopsSafely) {
    Engine engine;
    auto* s = engine.stage().createObject("S")->addComponent<SelfStopper>();
    // s must not be dereferenced after runFor because the component is gone by then; the Ref can
    // still be asked.
    Ref<SelfStopper> ref(s);
    s->startCoroutine(s->body());
    engine.runFor(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 0u);
}

TEST(SequenceTest, WaitsForAnAsynchronousOperation) {
    struct Op : AsyncOperation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    struct Waiter : Component {
        bool resumed = false;
        // op is a by-value shared_ptr, so the suspended frame holds its own share of the
        // operation.
        Co body(std::shared_ptr<Op> op) {
            co_await waitFor(op);
            resumed = true;
        }
    };
    Engine engine;
    auto op = std::make_shared<Op>();
    auto* w = engine.stage().createObject("W")->addComponent<Waiter>();
    w->startCoroutine(w->body(op));
    engine.runFor(0.2);
    EXPECT_FALSE(w->resumed);
    op->done = true;
    engine.step(1.0 / 60);
    EXPECT_TRUE(w->resumed);
}

}  // namespace

namespace {
struct Instant : engine::Component {
    int ran = 0;
    engine::Co body() {
        ++ran;
        co_return;
    }
};
}  // namespace

TEST(SequenceTest, BodyThatEndsBeforeItsFirstWaitReturnsNoId) {
    engine::Engine engine;
    auto* c = engine.stage().createObject("I")->addComponent<Instant>();
    // An id of 0 means there is nothing left to stop. It also covers a refused start, so ran is
    // checked to show that the body did run.
    EXPECT_EQ(c->startCoroutine(c->body()), 0u);
    EXPECT_EQ(c->ran, 1);
    EXPECT_EQ(engine.scheduler().runningSequenceCount(), 0u);
}

TEST(SequenceTest, WholeTenthsOnSixtiethFramesEndOnTheirOwnFrame) {
    // 0.2 s is 12 frames of 1/60 s; the running sum of frame times must not push it to 13.
    struct Chain : engine::Component {
        std::vector<long long> frames;
        engine::Co body() {
            // Each wait starts where the last one ended: 12 frames, then 60 more to 72, 30 to 102
            // and 18 to 120. An extra frame in one wait would shift all the later ones.
            for (double wait : {0.2, 1.0, 0.5, 0.3}) {
                co_await engine::waitForSeconds(wait);
                frames.push_back(engine().clock().frameCount());
            }
        }
    };
    engine::Engine engine;
    auto* c = engine.stage().createObject("C")->addComponent<Chain>();
    c->startCoroutine(c->body());
    engine.runFor(2.5);
    EXPECT_EQ(c->frames, (std::vector<long long>{12, 72, 102, 120}));
}
