/*
 * Drives an AnimationState through the fixture's fixed frames and compares the log of what it
 * reported with the order and times expected. Callbacks write the animation's name, the kind of
 * event and the simulated time into the shared events list as they happen. A time is that of the
 * frame in which the change was noticed, so it can lie up to one frame after the exact moment.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// The three lengths differ, and B has one event at its very start and one half-way, so that both
// the first frame and the wrap of a loop can be seen in the log.
constexpr const char* kLion = R"(<Skeleton name="Lion">
  <Animation name="A" length="1"/>
  <Animation name="B" length="0.5">
    <Event name="step" time="0" string="left"/>
    <Event name="stomp" time="0.25" int="3"/>
  </Animation>
  <Animation name="C" length="0.75"/>
</Skeleton>)";

class AnimationStateTest : public test::AnimFixture {
  protected:
    // Base members are built first, so box exists here; the reference below in turn needs skeleton
    // to be set already.
    SkeletonAnimation* skeleton = box->addComponent<SkeletonAnimation>();
    AnimationState& state = skeleton->animationState();

    void SetUp() override {
        auto data = SkeletonData::parse(kLion, "Lion");
        ASSERT_TRUE(data);
        // Animation names are looked up in this data, so it is set before a test plays anything.
        skeleton->setSkeletonData(*data);
        // Everything the state reports, with the animation's name and the time.
        state.onStart.join([this](TrackEntry& e) { mark(e.animationName() + " start")(); });
        state.onInterrupt.join([this](TrackEntry& e) { mark(e.animationName() + " interrupt")(); });
        state.onEnd.join([this](TrackEntry& e) { mark(e.animationName() + " end")(); });
        state.onComplete.join([this](TrackEntry& e) { mark(e.animationName() + " complete")(); });
        state.onEvent.join([this](TrackEntry& e, const SkeletonData::Event& ev) {
            mark(e.animationName() + " " + ev.name)();
        });
    }
    using Log = std::vector<std::string>;
};

TEST_F(AnimationStateTest, QueuedLoopTakesOverWhenTheFirstCompletes) {
    state.setAnimation(0, "A", false);
    // A delay of 0 waits for A to complete. B's event at time 0 fires in the frame B takes over
    // and again at each wrap, after the completion of the loop before.
    state.addAnimation(0, "B", true, 0);
    runUntil(2.05);
    EXPECT_EQ(events, (Log{"A start@0.000", "A complete@1.000", "A end@1.000", "B start@1.000",
                           "B step@1.000", "B stomp@1.250", "B complete@1.500", "B step@1.500",
                           "B stomp@1.750", "B complete@2.000", "B step@2.000"}));
}

// The way mascots are driven: each completion clears the track and plays the next animation
// chosen by the completed one's name.
TEST_F(AnimationStateTest, CompletionHandlerChoosesTheNextAnimation) {
    // SetUp's listener joined first, so the completion is logged before this handler clears the
    // track. The second A would complete at 2.75, after the run stops.
    state.onComplete.join([this](TrackEntry& e) {
        const std::string next = e.animationName() == "A" ? "C" : "A";
        state.clearTracks();
        state.setAnimation(0, next, false);
    });
    state.setAnimation(0, "A", false);
    runUntil(2.5);
    EXPECT_EQ(events, (Log{"A start@0.000", "A complete@1.000", "A end@1.000", "C start@1.000",
                           "C complete@1.750", "C end@1.750", "A start@1.750"}));
}

TEST_F(AnimationStateTest, NonLoopingAnimationHoldsItsLastFrame) {
    TrackEntry* a = state.setAnimation(0, "A", false);
    runUntil(3);
    EXPECT_EQ(state.current(0), a);
    EXPECT_TRUE(a->isComplete());
    EXPECT_DOUBLE_EQ(a->animationTime(), 1.0);
    EXPECT_EQ(events, (Log{"A start@0.000", "A complete@1.000"})) << "completes once, never ends";
}

TEST_F(AnimationStateTest, SetAnimationInterruptsAndEndsTheCurrentOne) {
    // The Ref turns false once its entry is gone, which a bare pointer could not show.
    Ref<TrackEntry> first(state.setAnimation(0, "B", true));
    state.addAnimation(0, "C", false, 0);  // dropped with the queue
    runUntil(0.3);
    state.setAnimation(0, "A", false);
    runUntil(2);
    EXPECT_EQ(events, (Log{"B start@0.000", "B step@0.017", "B stomp@0.250", "B interrupt@0.300",
                           "B end@0.300", "A start@0.300", "A complete@1.300"}));
    EXPECT_FALSE(first) << "an ended entry is freed";
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeTheStatesAndStopAtTheEnd) {
    TrackEntry* b = state.setAnimation(0, "B", true);
    b->onComplete.join([this](TrackEntry& e) {
        events.push_back("entry complete");
        state.clearTrack(0);  // the loop's events after the wrap are not delivered
    });
    runUntil(1);
    // The track is cleared inside the entry's listener, yet the state's own completion still
    // follows and the end comes last. B's step at the wrap, also due at 0.500, is left out.
    EXPECT_EQ(events, (Log{"B start@0.000", "B step@0.017", "B stomp@0.250", "entry complete",
                           "B complete@0.500", "B end@0.500"}));
}

TEST_F(AnimationStateTest, DelaysAndTimeScales) {
    state.addAnimation(0, "A", false, 0.5);  // an empty track: starts playing after 0.5 s
    TrackEntry* fast = state.setAnimation(1, "C", false);
    fast->setTimeScale(2);
    state.addAnimation(1, "B", false, 0.25);  // counted from the start of C (in C's time)
    runUntil(2);
    // C runs twice as fast, so 0.25 of its own time takes 0.125 s; that falls between two frames
    // and shows in the later one, at 0.133. A waits 0.5 s and plays for 1 s, so it completes at
    // 1.5 although its start is reported at once.
    EXPECT_EQ(events,
              (Log{"A start@0.000", "C start@0.000", "C end@0.133", "B start@0.133", "B step@0.133",
                   "B stomp@0.383", "B complete@0.633", "A complete@1.500"}))
        << "C hands over at a quarter second of its own time, before it completes";
}

TEST_F(AnimationStateTest, StateTimeScaleAndFrozenWhenDisabled) {
    state.timeScale = 0.5;
    state.setAnimation(0, "A", false);
    runUntil(1);
    skeleton->setEnabled(false);
    runUntil(5);
    skeleton->setEnabled(true);
    runUntil(6.01);
    // Half speed makes A last 2 s: one before the freeze at 1 and one after it ends at 5, which
    // gives 6.
    EXPECT_EQ(events, (Log{"A start@0.000", "A complete@6.000"}));
}

TEST_F(AnimationStateTest, UnknownAnimationIsRefusedAndLogged) {
    LogCapture log;
    EXPECT_EQ(state.setAnimation(0, "Roar", false), nullptr);
    EXPECT_EQ(state.addAnimation(0, "Roar", false, 0), nullptr);
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("Roar"));
    EXPECT_TRUE(skeleton->hasAnimation("B"));
    EXPECT_FALSE(skeleton->hasAnimation("Roar"));
}

TEST(SkeletonDataTest, BadFilesNameTheLine) {
    struct Case {
        const char* xml;
        const char* says;
    };
    const Case cases[] = {
        {"<Skeleton>\n<Animation name=\"A\"/></Skeleton>", "Bad:2:"},
        {"<Skeleton>\n<Animation name=\"A\" length=\"1\"/>\n<Animation name=\"A\" length=\"2\"/>"
         "</Skeleton>",
         "Bad:3: two animations"},
        {"<Skeleton><Animation name=\"A\" length=\"1\">\n<Event name=\"e\" time=\"2\"/>"
         "</Animation></Skeleton>",
         "Bad:2: an event's time"},
        {"<Rig/>", "root element"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto data = SkeletonData::parse(c.xml, "Bad");
        ASSERT_FALSE(data) << c.xml;
        // The expected text may stand anywhere in the message. "Bad" is the source name given to
        // parse(), and the number after it is the line. A failed parse both returns the error and
        // logs it once.
        EXPECT_NE(data.error().message.find(c.says), std::string::npos) << data.error().message;
        EXPECT_EQ(log.errorCount(), 1);
    }
}

}  // namespace
